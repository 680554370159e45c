#pragma once
// Placing many objects in one pass: each object's world position is set in
// turn, exactly as Transform::setPosition would set it, while the objects a few
// turns ahead are fetched into the cache. Placing a long list of objects that
// lie apart in memory (a swarm's arrows) then costs the placing rather than
// the wait for each object. A dead handle in the list throws as it would
// through ->, after the objects before it were placed.

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/core/scene_object.h"

namespace quiver {

// positionOf(i) gives the world position of objects[i], for i from `from` up to `to` - 1. It may read any
// placement but must not destroy the objects being placed: each is found once, a few turns before its own.
template <class PositionOf>
void setPositionsInTurn(const std::vector<Ref<SceneObject>>& objects, size_t from, size_t to, PositionOf positionOf) {
    constexpr size_t kAhead = 8;
    std::array<SceneObject*, kAhead> found{};
    auto fetch = [&](size_t i) {
        SceneObject* object = objects[i].get();
        if (object) Transform::Placer::prefetch(*object);
        found[i % kAhead] = object;
    };
    for (size_t i = from; i < to && i < from + kAhead; ++i) fetch(i);
    Transform::Placer placer;
    for (size_t i = from; i < to; ++i) {
        SceneObject* object = found[i % kAhead];
        if (!object) object = &*objects[i];  // throws for the dead handle
        if (i + kAhead < to) fetch(i + kAhead);
        placer.setPosition(object->transform(), positionOf(i));
    }
}

// From the watch counts before the transform up to its world position: what setPosition reads and writes.
inline void Transform::Placer::prefetch(const SceneObject& object) {
    constexpr uintptr_t kLine = 64;
    auto first = reinterpret_cast<uintptr_t>(&object.watchers_);
    auto last = reinterpret_cast<uintptr_t>(&object.transform_.world_.position + 1) - 1;
    for (uintptr_t line = first & ~(kLine - 1); line <= last; line += kLine)
        __builtin_prefetch(reinterpret_cast<const void*>(line), 1);
}

// The parent's inverseTransformPoint, to the last bit, with the parent's inverse rotation worked out once.
inline Vec3 Transform::Placer::toLocal(Vec3 world) const {
    if (!parent_) return world;
    const WorldPlacement& up = parent_->world_;
    Vec3 d = world - up.position;
    if (rotates_) d = inverseRotation_ * d;
    if (!scales_) return d;
    Vec3 s = up.scale;
    return {s.x != 0 ? d.x / s.x : 0, s.y != 0 ? d.y / s.y : 0, s.z != 0 ? d.z / s.z : 0};
}

// Placing a child cannot move its parent, so the parent found for one child holds for the next with the same
// parent, as in Transform::setPosition.
inline void Transform::Placer::setPosition(Transform& t, Vec3 world) {
    if (!found_ || !(t.owner().parent_.handle() == parentHandle_)) findParent(t);
    const Transform* p = parent_;
    if (t.stale(p)) t.recompute(p);  // rotation and scale current
    t.localPosition_ = toLocal(world);
    t.tellParentFound(parentObject_);
    t.placedAt(world, p);
}

}  // namespace quiver
