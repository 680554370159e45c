#pragma once
// SphereCollider: a sphere of `radius` around `center`, in the object's local
// space. The radius scales with the largest absolute axis of the object's
// world scale, so a sphere stays a sphere under non-uniform scale.

#include "platform/physics/collider.h"

namespace quiver {

class SphereCollider : public Behaviour<SphereCollider, Collider> {
public:
    float radius() const { return radius_; }
    void setRadius(float value) {
        radius_ = value;
        shapeChanged();
    }

    ColliderShape worldShape() const override;

private:
    float radius_{0.5f};
};

}  // namespace quiver
