#pragma once
// Where the frame is seen from, and the matrix that takes world points to the
// screen.
//
// The view looks along its rotation's forward axis (+z) with +y up and +x to
// the right of the screen, as the scene's transforms are written. The
// perspective maps depths from the near plane to the far plane onto the
// depth range; front faces of the meshes (wound counter-clockwise seen from
// outside, in the scene's axes) come out clockwise on the screen.

#include <optional>

#include "platform/core/math.h"

namespace quiver {

struct View {
    Vec3 position{0, 6, -10};
    Quat rotation = Quat::euler(20, 0, 0);
    float fieldOfView = 60;  // vertical, degrees
    float nearPlane = 0.1f;
    float farPlane = 200;
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1};

    // The main Camera's; else the camera brain's view with a camera's defaults;
    // else the fixed default above (a little above and behind the origin, looking down the track).
    static View current();
};

class ViewProjection {
public:
    ViewProjection(const View& view, Vec2 screenSize);

    const Mat4& matrix() const { return matrix_; }
    Vec3 position() const { return view_.position; }
    Vec3 right() const { return right_; }
    Vec3 up() const { return up_; }
    Vec3 forward() const { return forward_; }
    const View& view() const { return view_; }

    // Distance in front of the camera along its forward axis.
    float depthOf(Vec3 world) const { return dot(world - view_.position, forward_); }
    // Screen pixels (origin bottom left) of a point in front of the near plane; empty behind it.
    std::optional<Vec2> toScreen(Vec3 world) const;
    // Screen pixels that one world unit spans at `depth`, across the view.
    float pixelsPerUnit(float depth) const;
    // The tangent of half the vertical field of view: the view's half-height at depth 1.
    float tanHalfHeight() const;

private:
    View view_;
    Vec2 screen_;
    Vec3 right_, up_, forward_;
    Mat4 matrix_;
};

}  // namespace quiver
