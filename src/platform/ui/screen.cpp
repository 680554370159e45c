/*
 * Keeps the screen size in one shared value; rect() is built from it on each call, so a new size
 * shows in the next query.
 */
#include "platform/ui/screen.h"

#include <algorithm>

#include "platform/core/process_state.h"

namespace quiver {

namespace {
constexpr Vec2 kDefaultSize{1080, 1920};
ClassWide<Vec2> screenSize{"Screen.size", kDefaultSize};
}  // namespace

Vec2 Screen::size() { return screenSize.get(); }

void Screen::setSize(float width, float height) { screenSize = Vec2{std::max(width, 1.0f), std::max(height, 1.0f)}; }

Rect Screen::rect() { return Rect{0, 0, size().x, size().y}; }

}  // namespace quiver
