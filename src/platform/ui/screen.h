#pragma once
// The screen's size in pixels, as the port reports it (the drawable size of
// the window or the phone's display). 1080 x 1920 until a port sets it, and
// again after a process-state reset.

#include "platform/core/math.h"
#include "platform/resources/rect.h"

namespace quiver {

namespace Screen {
Vec2 size();
// Sizes below one pixel are raised to one, so layouts never divide by zero.
void setSize(float width, float height);
// The whole screen: origin bottom left, as touches are reported.
Rect rect();
}  // namespace Screen

}  // namespace quiver
