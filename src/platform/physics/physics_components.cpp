// Scene-file table of the colliders and rigid bodies.

#include "platform/physics/box_collider.h"
#include "platform/physics/rigid_body.h"
#include "platform/physics/sphere_collider.h"
#include "platform/scene_io/platform_components.h"

namespace quiver {

// The trigger flag and centre name their collider type explicitly, because &Collider::isTrigger is
// a member of the base class and deduction from it would give Collider. Shape values are written
// through setters, so that loading or editing one reaches shapeChanged(). isKinematic can be a
// bare field, since physics need not hear of it.
ComponentTable physicsComponents() {
    return {
        component<BoxCollider>("BoxCollider",
                               {property<BoxCollider, bool>("isTrigger", &Collider::isTrigger, &Collider::setTrigger),
                                property<BoxCollider, Vec3>("center", &Collider::center, &Collider::setCenter),
                                property("size", &BoxCollider::size, &BoxCollider::setSize)}),
        component<SphereCollider>("SphereCollider",
                                  {property<SphereCollider, bool>("isTrigger", &Collider::isTrigger,
                                                                  &Collider::setTrigger),
                                   property<SphereCollider, Vec3>("center", &Collider::center, &Collider::setCenter),
                                   property("radius", &SphereCollider::radius, &SphereCollider::setRadius)}),
        component<RigidBody>("RigidBody", {field("isKinematic", &RigidBody::isKinematic)}),
    };
}

}  // namespace quiver
