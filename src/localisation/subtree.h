#pragma once
// The objects of a subtree for passes that must reach every widget, hidden
// panels included: the root first, then its descendants depth first, active
// or not, each once. A snapshot, so a pass may change the hierarchy.

#include <vector>

#include "platform/core/scene_object.h"

namespace quiver {

inline void collectSubtree(const SceneObject& o, std::vector<Ref<SceneObject>>& out) {
    out.push_back(o.self());
    for (auto& child : o.children())
        if (auto* p = child.get()) collectSubtree(*p, out);
}

inline std::vector<Ref<SceneObject>> subtreeObjects(const SceneObject& root) {
    std::vector<Ref<SceneObject>> out;
    collectSubtree(root, out);
    return out;
}

}  // namespace quiver
