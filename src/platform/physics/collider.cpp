/*
 * Passes collider changes on to TriggerPhysics and holds the exact overlap tests that follow the
 * bounds test. Attaching and detaching register and unregister the collider, while the setters
 * merely mark it for rereading.
 */
#include "platform/physics/collider.h"

#include <algorithm>

#include "platform/core/scene_object.h"
#include "platform/physics/rigid_body.h"
#include "platform/physics/trigger_physics.h"

namespace quiver {

static float squaredDistanceToBox(Vec3 p, const ColliderShape& box) {
    // Clamping finds the box's nearest point: x = 5 against 0..2 gives 2, a distance of 3. A point
    // inside the box gives 0.
    Vec3 nearest{std::clamp(p.x, box.min.x, box.max.x), std::clamp(p.y, box.min.y, box.max.y),
                 std::clamp(p.z, box.min.z, box.max.z)};
    Vec3 d = p - nearest;
    return dot(d, d);
}

bool ColliderShape::shapesOverlap(const ColliderShape& other) const {
    if (isSphere && other.isSphere) {
        Vec3 d = centre - other.centre;
        float reach = radius + other.radius;
        return dot(d, d) <= reach * reach;
    }
    if (isSphere) return squaredDistanceToBox(centre, other) <= radius * radius;
    if (other.isSphere) return squaredDistanceToBox(other.centre, *this) <= other.radius * other.radius;
    // For two boxes the bounds are the shapes, and overlaps() has already tested them.
    return true;
}

Ref<RigidBody> Collider::attachedRigidBody() const {
    auto* o = object().get();
    return o ? TriggerPhysics::get().bodyAbove(*o) : Ref<RigidBody>();
}

void Collider::setTrigger(bool on) {
    isTrigger_ = on;
    shapeChanged();
}

void Collider::setCenter(Vec3 c) {
    center_ = c;
    shapeChanged();
}

void Collider::shapeChanged() { TriggerPhysics::get().colliderChanged(*this); }

void Collider::attached() { TriggerPhysics::get().addCollider(*this); }

void Collider::detached() { TriggerPhysics::get().removeCollider(*this); }

}  // namespace quiver
