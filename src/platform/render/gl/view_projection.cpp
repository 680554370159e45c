/*
 * Picks the frame's viewpoint and builds from it one matrix that joins view and perspective. The
 * constructor derives the axes and matrix once, and the later queries read them together with the
 * stored view and screen size. A changed view or screen size therefore needs a new ViewProjection.
 */
#include "platform/render/gl/view_projection.h"

#include <algorithm>
#include <cmath>

#include "platform/camera/camera_brain.h"
#include "platform/core/scene_object.h"
#include "platform/render/camera.h"

namespace quiver {

View View::current() {
    View view;
    if (Camera* camera = Camera::main()) {
        view.position = camera->transform().position();
        view.rotation = camera->transform().rotation();
        view.fieldOfView = camera->fieldOfView;
        view.nearPlane = camera->nearClipPlane;
        view.farPlane = camera->farClipPlane;
        view.backgroundColor = camera->backgroundColor;
        return view;
    }
    // The brain supplies only position and rotation; the lens values and background keep the
    // defaults of View.
    auto& brain = CameraBrain::get();
    if (brain.hasView()) {
        view.position = brain.viewPosition();
        view.rotation = brain.viewOrientation();
    }
    return view;
}

ViewProjection::ViewProjection(const View& view, Vec2 screenSize) : view_(view), screen_(screenSize) {
    Quat r = view.rotation.normalized();
    right_ = r * Vec3{1, 0, 0};
    up_ = r * Vec3{0, 1, 0};
    forward_ = r * Vec3{0, 0, 1};
    // Keeps n above zero and f above n, as f - n is a divisor below.
    float n = std::max(view.nearPlane, 1e-4f);
    float f = std::max(view.farPlane, n * 1.001f);
    float aspect = screenSize.y > 0 ? screenSize.x / screenSize.y : 1;
    float focal = 1.0f / tanHalfHeight();
    const Vec3 e = view.position;
    // Rows of the view matrix are the camera's axes; the projection keeps +z as depth.
    Mat4 m;
    // The matrix is stored column by column, so one row sits at every fourth index.
    m.m[0] = focal / aspect * right_.x;
    m.m[4] = focal / aspect * right_.y;
    m.m[8] = focal / aspect * right_.z;
    m.m[12] = -focal / aspect * dot(right_, e);
    m.m[1] = focal * up_.x;
    m.m[5] = focal * up_.y;
    m.m[9] = focal * up_.z;
    m.m[13] = -focal * dot(up_, e);
    // Maps depth n to -1 and f to 1 after the division by w. With n = 1 and f = 3, a is 2 and b is
    // -3: depth 1 gives -1 / 1, depth 3 gives 3 / 3.
    float a = (f + n) / (f - n), b = -2 * f * n / (f - n);
    m.m[2] = a * forward_.x;
    m.m[6] = a * forward_.y;
    m.m[10] = a * forward_.z;
    m.m[14] = -a * dot(forward_, e) + b;
    m.m[3] = forward_.x;
    m.m[7] = forward_.y;
    m.m[11] = forward_.z;
    m.m[15] = -dot(forward_, e);
    matrix_ = m;
}

std::optional<Vec2> ViewProjection::toScreen(Vec3 world) const {
    const float* m = matrix_.m;
    float w = m[3] * world.x + m[7] * world.y + m[11] * world.z + m[15];
    // Here w is the depth along forward_. The test comes before the division because a negative w
    // would mirror a point behind the eye onto the screen. Points beyond the screen's edges still
    // get coordinates, outside its size.
    if (w < view_.nearPlane) return std::nullopt;
    float x = (m[0] * world.x + m[4] * world.y + m[8] * world.z + m[12]) / w;
    float y = (m[1] * world.x + m[5] * world.y + m[9] * world.z + m[13]) / w;
    return Vec2{(x * 0.5f + 0.5f) * screen_.x, (y * 0.5f + 0.5f) * screen_.y};
}

float ViewProjection::pixelsPerUnit(float depth) const {
    if (depth <= 0) return 0;
    // At 60 degrees, 1080 pixels high and depth 10, this is 540 / 5.77, about 94 pixels.
    return screen_.y * 0.5f / (depth * tanHalfHeight());
}

float ViewProjection::tanHalfHeight() const {
    // The constructor divides by this tangent, and the clamp keeps it above zero and finite.
    return std::tan(std::clamp(view_.fieldOfView, 1.0f, 179.0f) * kDegreesToRadians * 0.5f);
}

}  // namespace quiver
