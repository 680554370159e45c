// Scene-file table of the colliders and rigid bodies.

#include "platform/physics/box_collider.h"
#include "platform/physics/rigid_body.h"
#include "platform/physics/sphere_collider.h"
#include "platform/scene_io/platform_components.h"

namespace quiver {

ComponentTable physicsComponents() {
    return {
        component<BoxCollider>("BoxCollider", {field("isTrigger", &BoxCollider::isTrigger),
                                               field("center", &BoxCollider::center), field("size", &BoxCollider::size)}),
        component<SphereCollider>("SphereCollider",
                                  {field("isTrigger", &SphereCollider::isTrigger),
                                   field("center", &SphereCollider::center), field("radius", &SphereCollider::radius)}),
        component<RigidBody>("RigidBody", {field("isKinematic", &RigidBody::isKinematic)}),
    };
}

}  // namespace quiver
