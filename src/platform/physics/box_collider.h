#pragma once
// BoxCollider: a box of `size` around `center`, in the object's local space.
// Trigger physics treats a box as its world-space axis-aligned bounds: a
// rotated box is the smallest world-aligned box that holds it.

#include "platform/physics/collider.h"

namespace quiver {

class BoxCollider : public Behaviour<BoxCollider, Collider> {
public:
    Vec3 size() const { return size_; }
    void setSize(Vec3 value) {
        size_ = value;
        shapeChanged();
    }

    ColliderShape worldShape() const override;

private:
    Vec3 size_{1, 1, 1};
};

}  // namespace quiver
