#pragma once
// Collider: the shape of a scene object for trigger physics. Concrete shapes
// are BoxCollider and SphereCollider.
//
// A collider follows its object's world transform and scale. It belongs to
// the nearest RigidBody on its own object or an ancestor (a compound body);
// with none above it, it is static. Only enabled colliders on objects active
// in hierarchy take part. Registration with TriggerPhysics happens through
// the attached()/detached() hooks, so a collider counts from the moment it is
// added to an object until it is removed. Its fields are behind setters so
// that physics hears of a change and need not re-read colliders at rest.

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace quiver {

class RigidBody;

// A collider's shape in world space: its axis-aligned bounds, and for a
// sphere the exact centre and radius.
struct ColliderShape {
    Vec3 min{};
    Vec3 max{};
    bool isSphere = false;
    Vec3 centre{};
    float radius = 0;

    // Closed test: shapes that only touch overlap.
    bool overlaps(const ColliderShape& other) const { return boundsOverlap(other) && shapesOverlap(other); }

private:
    // Inline, as the broad phase tests mostly bounds that miss.
    bool boundsOverlap(const ColliderShape& o) const {
        return min.x <= o.max.x && o.min.x <= max.x && min.y <= o.max.y && o.min.y <= max.y && min.z <= o.max.z &&
               o.min.z <= max.z;
    }
    // The exact test, for bounds that overlap.
    bool shapesOverlap(const ColliderShape& other) const;
};

class Collider : public Component {
public:
    bool isTrigger() const { return isTrigger_; }
    void setTrigger(bool on);
    // Offset in the object's local space.
    Vec3 center() const { return center_; }
    void setCenter(Vec3 c);

    virtual ColliderShape worldShape() const = 0;
    // The body this collider belongs to; empty for a static collider.
    Ref<RigidBody> attachedRigidBody() const;

protected:
    Collider() = default;
    Collider(const Collider&) = default;
    Collider& operator=(const Collider&) = default;

    void attached() override;
    void detached() override;
    // The shape changed: trigger physics reads it again at its next step.
    void shapeChanged();

private:
    bool isTrigger_ = false;
    Vec3 center_{};
};

}  // namespace quiver
