#pragma once
// Framing: where a view must stand to show a box inside an area of the
// screen, and where a world point falls on the screen. Plain geometry, the
// same perspective the renderer draws with (vertical field of view, the
// screen's shape), so game cameras and headless tests share it.

#include <optional>

#include "platform/core/math.h"
#include "platform/render/world_bounds.h"

namespace quiver {

// A part of the screen in fractions of its width and height, origin bottom left.
struct ScreenArea {
    float left = 0, right = 1, bottom = 0, top = 1;

    bool contains(Vec2 point, float tolerance = 0) const {
        return point.x >= left - tolerance && point.x <= right + tolerance && point.y >= bottom - tolerance &&
               point.y <= top + tolerance;
    }
};

struct ViewShape {
    float fieldOfView = 60;  // vertical, degrees
    float aspect = 1;        // the screen's width over its height
};

// The eye position from which a view along `rotation` (+z forward, +y up) shows every corner of `box`
// inside `area`, as near as that allows: on one screen axis the box spans the area edge to edge; on the
// other the eye stands midway between the places where the box would meet either edge, which centres
// it when the view is not turned about that axis.
Vec3 framingPosition(const WorldBox& box, Quat rotation, ViewShape shape, ScreenArea area);

// Where `world` falls on the screen, in fractions with the origin bottom left, seen from `eye` along
// `rotation`; none when it is not in front of the eye.
std::optional<Vec2> screenFraction(Vec3 world, Vec3 eye, Quat rotation, ViewShape shape);

}  // namespace quiver
