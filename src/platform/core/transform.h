#pragma once
// Position, rotation and scale of a scene object, local to its parent.
// World values are derived through the parent chain and cached. A change to a
// transform touches that transform only, never its descendants: it moves the
// process's placement epoch on, and a read checks its cache against the epoch
// and, when the epoch moved, against its parent's placement version (the epoch
// at which the parent's world value was last recomputed), walking up only as far
// as the first ancestor already checked in this epoch. So moving a parent costs
// the same however many descendants it has, and each read costs one compare
// while nothing changes. Setting a world position keeps exactly the value given
// until the transform or a parent changes again.

#include <cstdint>

#include "platform/core/math.h"
#include "platform/core/ref.h"

namespace quiver {

class SceneObject;

class Transform {
public:
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    Vec3 localPosition() const { return localPosition_; }
    Quat localRotation() const { return localRotation_; }
    Vec3 localScale() const { return localScale_; }
    void setLocalPosition(Vec3 p) {
        localPosition_ = p;
        changed();
    }
    void setLocalRotation(Quat q) {
        localRotation_ = q;
        changed();
    }
    // Both at once, as one change: what an animation's pose writes.
    void setLocalPositionAndRotation(Vec3 p, Quat q) {
        localPosition_ = p;
        localRotation_ = q;
        changed();
    }
    void setLocalScale(Vec3 s) {
        localScale_ = s;
        changed();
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

    // A number that moves on whenever the world placement may have changed (this transform's or a
    // parent's was set) and stays while it cannot have: what caches a value derived from the world
    // placement compares it instead of the placement.
    uint64_t placementVersion() const {
        world();
        return version_;
    }

    // Places transforms one after another as setPosition does, keeping what it found of the parent from
    // one transform to the next while they share it: for placing a parent's children in one pass (see
    // placement.h, which defines its inline steps where the scene object is complete).
    class Placer {
    public:
        inline void setPosition(Transform& t, Vec3 world);
        // Asks for what setPosition reads and writes of the object's transform to be fetched into the cache.
        static inline void prefetch(const SceneObject& object);

    private:
        void findParent(const Transform& t);
        inline Vec3 toLocal(Vec3 world) const;

        const Transform* parent_ = nullptr;
        SceneObject* parentObject_ = nullptr;
        Handle parentHandle_;
        bool found_ = false;
        bool rotates_ = false;
        bool scales_ = false;
        Quat inverseRotation_;
    };

private:
    friend class SceneObject;
    // A transform lives only inside its scene object, which it finds from its own address.
    Transform() = default;
    struct WorldPlacement {
        Vec3 position;
        Quat rotation;
        Vec3 scale{1, 1, 1};
    };
    inline SceneObject& owner() const;  // defined in scene_object.h
    const Transform* parent() const;
    const WorldPlacement& world() const {
        if (checkedAt_ != epoch_) refresh();
        return world_;
    }
    void refresh() const;
    // refresh() with the parent (or none) already found and brought up to date.
    void refreshUnder(const Transform* parent) const;
    // The local placement (or the parent) changed: marks it and tells().
    void changed();
    // Moves the epoch on and tells of the change: the parent, when it counts its children's placements, and the
    // change watch, when something above or below is watched.
    void tell();
    // tell() with the parent already found (defined in scene_object.h, where the object is complete).
    inline void tellParentFound(SceneObject* parent);
    void recompute(const Transform* parent) const;
    // The world position was just set and the local one worked out from it under p, the parent (or none), which
    // stays current: world_ holds the position as given, and both are checked in this epoch.
    void placedAt(Vec3 world, const Transform* p) {
        world_.position = world;
        parentVersion_ = p ? p->version_ : 0;
        if (p) p->checkedAt_ = epoch_;
        version_ = checkedAt_ = epoch_;
    }

    // Moves on with every change of any transform in the process; only ever compared for equality, so
    // it needs no reset between runs.
    inline static uint64_t epoch_ = 1;

    // parentVersion_ holds it from a change of the local placement until world_ is computed again: no epoch
    // reaches it.
    static constexpr uint64_t kLocalChanged = ~uint64_t(0);
    // world_ is out of date with the local placement or the parent's (p is the parent, or null at the root).
    bool stale(const Transform* p) const { return p ? p->version_ != parentVersion_ : parentVersion_ == kLocalChanged; }

    // What placing a position reads and writes comes first, world_.position last of it (the Placer fetches up
    // to it): placing many transforms then touches as few cache lines of each as it can. Every scene object
    // holds one, so its size counts twice an arrow.
    mutable uint64_t checkedAt_ = 0;                  // the epoch in which world_ was last found current
    mutable uint64_t version_ = 0;                    // the epoch in which world_ was last recomputed
    mutable uint64_t parentVersion_ = kLocalChanged;  // the parent's version_ that world_ was computed from
    Vec3 localPosition_{};
    mutable WorldPlacement world_;
    Quat localRotation_{};
    Vec3 localScale_{1, 1, 1};
};

}  // namespace quiver
