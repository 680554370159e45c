/*
 * Tells TriggerPhysics when a body is attached to or detached from an object.
 */
#include "platform/physics/rigid_body.h"

#include "platform/physics/trigger_physics.h"

namespace quiver {

void RigidBody::attached() { TriggerPhysics::get().addBody(*this); }

void RigidBody::detached() { TriggerPhysics::get().removeBody(*this); }

}  // namespace quiver
