#pragma once
// Placing many objects in one pass: each object's world position is set in
// turn, exactly as Transform::setPosition would set it, while the objects a few
// turns ahead are fetched into the cache. Placing a long list of objects that
// lie apart in memory (a swarm's arrows) then costs the placing rather than
// the wait for each object. A dead handle in the list throws as it would
// through ->, after the objects before it were placed.

#include <cstddef>
#include <vector>

#include "platform/core/scene_object.h"

namespace quiver {

// positionOf(i) gives the world position of objects[i], for i from `from` up to `to` - 1.
template <class PositionOf>
void setPositionsInTurn(const std::vector<Ref<SceneObject>>& objects, size_t from, size_t to, PositionOf positionOf) {
    constexpr size_t kAhead = 8;
    Transform::Placer placer;
    for (size_t i = from; i < to; ++i) {
        if (i + kAhead < to)
            if (const SceneObject* ahead = objects[i + kAhead].get()) Transform::Placer::prefetch(ahead->transform());
        placer.setPosition(objects[i]->transform(), positionOf(i));
    }
}

}  // namespace quiver
