#pragma once
// Boxes drawn over everything else, after the canvas: the desktop host's
// toasts and pages. A host fills the list and keeps it current, or names a
// source that refills it; the renderer draws it as it stands each frame, in
// list order, and draws nothing while it is empty. Rectangles are in screen
// pixels, origin bottom left.

#include <functional>
#include <string>
#include <vector>

#include "platform/core/math.h"
#include "platform/resources/rect.h"
#include "platform/ui/text_alignment.h"

namespace quiver {

struct OverlayItem {
    Rect rect;
    Color background{0, 0, 0, 0.75f};
    std::string text;  // UTF-8, wrapped inside the rectangle
    Color textColor{1, 1, 1, 1};
    float fontSize = 32;  // pixels
    TextAlignment alignment = TextAlignment::MiddleCenter;
};

namespace Overlays {
using Source = std::function<void(std::vector<OverlayItem>& items)>;

// The process's list; emptied, and its source forgotten, on a process reset.
std::vector<OverlayItem>& items();
// Called with the list before each frame's overlays are drawn, to make it current.
void setSource(Source source);
// Runs the source, if there is one (the renderer's call).
void refresh();
}  // namespace Overlays

}  // namespace quiver
