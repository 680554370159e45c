/*
 * Turns anchors, pivot and offsets into a screen rectangle. screenRectOf() climbs to a canvas or
 * the top object, then each layout on the way back is placed inside its parent's result.
 */
#include "platform/ui/rect_layout.h"

#include "platform/ui/canvas.h"
#include "platform/ui/screen.h"

namespace quiver {

Rect RectLayout::place(Rect parent, float scale) const {
    Vec2 lowAnchor{parent.x + parent.width * anchorMin.x, parent.y + parent.height * anchorMin.y};
    Vec2 highAnchor{parent.x + parent.width * anchorMax.x, parent.y + parent.height * anchorMax.y};
    Vec2 span = highAnchor - lowAnchor;
    Vec2 size{span.x + sizeDelta.x * scale, span.y + sizeDelta.y * scale};
    Vec2 pivotAt{lowAnchor.x + span.x * pivot.x + anchoredPosition.x * scale,
                 lowAnchor.y + span.y * pivot.y + anchoredPosition.y * scale};
    // In a 1000-wide parent at x 0, with centred anchors and pivot, sizeDelta 100,
    // anchoredPosition 10 and scale 2, the width is 200, the pivot lands at 520 and x is 420.
    return Rect{pivotAt.x - size.x * pivot.x, pivotAt.y - size.y * pivot.y, size.x, size.y};
}

Rect RectLayout::screenRect() const { return screenRectOf(sceneObject()); }

Rect RectLayout::screenRectOf(const SceneObject& object) {
    // Tested first: a canvas ends the climb, even a nested one.
    if (auto canvas = object.getComponent<Canvas>()) return canvas->rect();
    auto* parent = object.parent().get();
    Rect parentRect = parent ? screenRectOf(*parent) : Screen::rect();
    auto layout = object.getComponent<RectLayout>();
    if (!layout) return parentRect;
    auto canvas = Canvas::enclosing(object);
    return layout->place(parentRect, canvas ? canvas->scaleFactor() : 1.0f);
}

}  // namespace quiver
