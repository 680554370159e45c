#pragma once
// Where world points show on the screen, for canvas widgets that follow
// something in the world (the count badge, the gate signs).
//
// The view is the main camera's as its object stands when asked. Read in an
// after-every-frame step, that is the view the last frame was drawn from (the
// camera brain moves the camera after those steps): one frame behind a moving
// camera, a steady offset that a widget following the swarm does not show.

#include <optional>

#include "platform/core/math.h"
#include "platform/resources/rect.h"

namespace quiver {

struct ScreenView {
    Vec3 position;
    Quat rotation;
    float fieldOfView = 60;  // vertical, degrees
    Vec2 screen{1080, 1920};

    // The main camera's view of the screen; empty when no camera draws the frame.
    static std::optional<ScreenView> current();
};

// Screen pixels (origin bottom left) of `world` seen from `view`; empty on or behind the camera's plane.
std::optional<Vec2> projectToScreen(const ScreenView& view, Vec3 world);

// `box` moved, never resized, as little as it takes to lie inside `area`; on an
// axis where it is larger than the area it is centred on it.
Rect keptInside(Rect box, Rect area);

}  // namespace quiver
