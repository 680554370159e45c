/*
 * Holds the scenes that can be loaded by index and the one load request still waiting. Both forms
 * of load only fill pending_, so a later request replaces an earlier one.
 */
#include "platform/core/scene_list.h"

#include "platform/core/log.h"
#include "platform/core/process_state.h"

namespace quiver {

SceneList& SceneList::get() { return processWide(&SceneList::reset); }

void SceneList::setBuildList(std::vector<SceneEntry> entries) { entries_ = std::move(entries); }

const std::string& SceneList::activeName() const { return activeName_; }

const SceneEntry* SceneList::entry(int index) const {
    return index >= 0 && index < count() ? &entries_[size_t(index)] : nullptr;
}

void SceneList::load(int buildIndex) {
    const SceneEntry* e = entry(buildIndex);
    if (!e) {
        Log::error("scene load: build index " + std::to_string(buildIndex) + " is not in the build list (" +
                   std::to_string(count()) + " scenes)");
        return;
    }
    // Copies the entry, because setBuildList may replace the vector that e points into before the
    // request is used.
    pending_ = Pending{buildIndex, *e};
}

void SceneList::load(SceneEntry scene) { pending_ = Pending{-1, std::move(scene)}; }

}  // namespace quiver
