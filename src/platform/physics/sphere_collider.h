#pragma once
// SphereCollider: a sphere of `radius` around `center`, in the object's local
// space. The radius scales with the largest absolute axis of the object's
// world scale, so a sphere stays a sphere under non-uniform scale.

#include "platform/physics/collider.h"

namespace quiver {

class SphereCollider : public Collider {
public:
    float radius = 0.5f;

    ColliderShape worldShape() const override;

    std::string_view typeName() const override;
    std::unique_ptr<Component> clone() const override;
};

}  // namespace quiver
