#pragma once
// Position, rotation and scale of a scene object, local to its parent.
// World values are derived through the parent chain and cached: a change to a
// transform marks it and its descendants stale, and the next read refreshes
// from the parent's cached values. Setting a world position keeps exactly the
// value given until the transform or a parent changes again.

#include "platform/core/math.h"

namespace quiver {

class SceneObject;

class Transform {
public:
    explicit Transform(SceneObject& owner) : owner_(&owner) {}

    Vec3 localPosition() const { return localPosition_; }
    Quat localRotation() const { return localRotation_; }
    Vec3 localScale() const { return localScale_; }
    void setLocalPosition(Vec3 p) {
        localPosition_ = p;
        markStale();
    }
    void setLocalRotation(Quat q) {
        localRotation_ = q;
        markStale();
    }
    void setLocalScale(Vec3 s) {
        localScale_ = s;
        markStale();
    }

    Vec3 position() const { return world().position; }
    Quat rotation() const { return world().rotation; }
    // Product of the scales up the chain; exact as long as no parent is rotated against a non-uniform scale.
    Vec3 lossyScale() const { return world().scale; }
    void setPosition(Vec3 world);
    void setRotation(Quat world);

    // Moves along the object's own axes: rotation applies, scale does not.
    void translate(Vec3 delta) { setPosition(position() + rotation() * delta); }

    Vec3 forward() const { return rotation() * Vec3{0, 0, 1}; }
    Vec3 right() const { return rotation() * Vec3{1, 0, 0}; }
    Vec3 up() const { return rotation() * Vec3{0, 1, 0}; }

    Mat4 localToWorld() const;
    Vec3 transformPoint(Vec3 local) const;
    Vec3 inverseTransformPoint(Vec3 world) const;

private:
    friend class SceneObject;
    struct WorldPlacement {
        Vec3 position;
        Quat rotation;
        Vec3 scale{1, 1, 1};
    };
    const Transform* parent() const;
    const WorldPlacement& world() const {
        if (stale_) refresh();
        return world_;
    }
    void refresh() const;
    // Invariant: a stale transform's descendants are all stale.
    void markStale();

    SceneObject* owner_;
    Vec3 localPosition_{};
    Quat localRotation_{};
    Vec3 localScale_{1, 1, 1};
    mutable WorldPlacement world_;
    mutable bool stale_ = true;
};

}  // namespace quiver
