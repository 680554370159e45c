#pragma once
// An object's rectangle on the canvas, placed relative to its parent's.
//
// The anchors are fractions of the parent rectangle (anchorMin its lower-left
// reference point, anchorMax its upper-right one; equal anchors pin a point,
// apart they stretch). sizeDelta is what the rectangle adds to the distance
// between the anchors, and anchoredPosition is the pivot's offset from the
// anchor point that the pivot picks between them; both are in canvas units
// and scale with the canvas. The pivot is a fraction of the rectangle itself.
//
// An object under the canvas without a RectLayout has its parent's rectangle.
// Transform position, rotation and scale play no part in canvas layout.

#include "platform/core/scene_object.h"
#include "platform/resources/rect.h"

namespace quiver {

class RectLayout : public Behaviour<RectLayout> {
public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition{0, 0};
    Vec2 sizeDelta{100, 100};

    // This rectangle inside `parent` (screen pixels), with `scale` screen pixels per canvas unit.
    Rect place(Rect parent, float scale) const;
    // In screen pixels, following the hierarchy up to the enclosing canvas.
    Rect screenRect() const;

    // The screen rectangle of any object: a canvas covers the screen, a
    // RectLayout places itself in its parent's rectangle, and anything else
    // takes its parent's (the screen at the top, one pixel per unit).
    static Rect screenRectOf(const SceneObject& object);
};

}  // namespace quiver
