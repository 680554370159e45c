#pragma once
// Boxes drawn over everything else, after the canvas: the desktop host's
// toasts and pages. A host fills the list and keeps it current; the renderer
// draws it as it stands each frame, in list order, and draws nothing while
// it is empty. Rectangles are in screen pixels, origin bottom left.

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
// The process's list; emptied on a process reset.
std::vector<OverlayItem>& items();
}  // namespace Overlays

}  // namespace quiver
