/*
 * Projects world points by turning them into camera space, dividing by depth and mapping -1..1 to
 * pixels; a separate helper keeps boxes inside an area, one axis at a time.
 */
#include "presentation/screen_view.h"

#include <algorithm>
#include <cmath>

#include "platform/core/scene_object.h"
#include "platform/render/camera.h"
#include "platform/ui/screen.h"

namespace quiver {

namespace {

constexpr float kNearest = 1e-3f;

// The start of the span [low, low + size] moved inside [from, to].
float keptInside(float low, float size, float from, float to) {
    // A span of 30 in 0..20 starts at -5, overhanging both ends equally. Leaving here also keeps
    // std::clamp's bounds in order.
    if (size >= to - from) return from + (to - from - size) / 2;
    return std::clamp(low, from, to - size);
}

}  // namespace

std::optional<ScreenView> ScreenView::current() {
    Camera* camera = Camera::main();
    if (!camera) return std::nullopt;
    return ScreenView{camera->transform().position(), camera->transform().rotation(), camera->fieldOfView,
                      Screen::size()};
}

std::optional<Vec2> projectToScreen(const ScreenView& view, Vec3 world) {
    Vec3 local = view.rotation.normalized().inverse() * (world - view.position);
    if (local.z < kNearest) return std::nullopt;
    float tanHalf = std::tan(std::clamp(view.fieldOfView, 1.0f, 179.0f) * kDegreesToRadians * 0.5f);
    float aspect = view.screen.y > 0 ? view.screen.x / view.screen.y : 1;
    // With a 90 degree view tanHalf is 1, so a point 5 up and 10 ahead has y 0.5, which is pixel
    // 1440 of 1920.
    float x = local.x / (local.z * tanHalf * aspect);
    float y = local.y / (local.z * tanHalf);
    return Vec2{(x * 0.5f + 0.5f) * view.screen.x, (y * 0.5f + 0.5f) * view.screen.y};
}

Rect keptInside(Rect box, Rect area) {
    return {keptInside(box.x, box.width, area.x, area.xMax()), keptInside(box.y, box.height, area.y, area.yMax()),
            box.width, box.height};
}

}  // namespace quiver
