#pragma once
// Change watch: lets a service that caches something derived from scene
// objects (trigger physics keeps collider bounds) hear which of them may have
// changed, instead of re-reading every object every frame.
//
// A watched object is noted when its world placement goes stale (its own
// transform or any parent's changed, or it was re-parented), when its
// activity in hierarchy flips, or when one of its components is enabled or
// disabled. An object is noted at most once until the notes are taken, and
// may be gone by the time they are read. Watching is counted: each watch()
// is matched by one unwatch().
//
// A move walks down the hierarchy only towards watched objects (each object
// counts the watches below it), so moving a parent of many unwatched objects
// costs what moving a leaf does.

#include <vector>

#include "platform/core/ref.h"

namespace quiver {

class SceneObject;

namespace ChangeWatch {
void watch(SceneObject& object);
void unwatch(SceneObject& object);
// The objects noted since the last call, oldest first.
std::vector<Handle> take();
}  // namespace ChangeWatch

}  // namespace quiver
