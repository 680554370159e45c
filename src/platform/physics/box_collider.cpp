#include "platform/physics/box_collider.h"

#include <cmath>

#include "platform/core/scene_object.h"

namespace quiver {

ColliderShape BoxCollider::worldShape() const {
    Mat4 m = transform().localToWorld();
    Vec3 half{std::fabs(size_.x) * 0.5f, std::fabs(size_.y) * 0.5f, std::fabs(size_.z) * 0.5f};
    Vec3 mid = m.transformPoint(center());
    // Each world axis reaches as far as the box's three scaled, rotated half-axes add up along it.
    auto reach = [&](int row) {
        return std::fabs(m.m[row]) * half.x + std::fabs(m.m[4 + row]) * half.y + std::fabs(m.m[8 + row]) * half.z;
    };
    Vec3 extent{reach(0), reach(1), reach(2)};
    ColliderShape shape;
    shape.min = mid - extent;
    shape.max = mid + extent;
    shape.centre = mid;
    return shape;
}

}  // namespace quiver
