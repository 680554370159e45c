#pragma once
// An axis-aligned rectangle in pixels: x, y is the lower-left corner (y grows
// upwards, as screen touches and texture rectangles are measured here).

#include "platform/core/math.h"

namespace quiver {

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;

    float xMax() const { return x + width; }
    float yMax() const { return y + height; }
    Vec2 min() const { return {x, y}; }
    Vec2 size() const { return {width, height}; }
    // Edges included, so a touch on the border of a button counts as inside it.
    bool contains(Vec2 p) const { return p.x >= x && p.x <= xMax() && p.y >= y && p.y <= yMax(); }
    friend bool operator==(const Rect&, const Rect&) = default;
};

}  // namespace quiver
