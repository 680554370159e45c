/*
 * Collects handles of changed objects in one process-wide list, which take() hands over and
 * empties.
 */
#include "platform/core/change_watch.h"

#include "platform/core/process_state.h"
#include "platform/core/scene_object.h"

namespace quiver {

namespace {

std::vector<Handle>& notes() {
    static std::vector<Handle>* list = [] {
        auto* l = new std::vector<Handle>();
        ProcessState::onReset([l] { l->clear(); });
        return l;
    }();
    return *list;
}

}  // namespace

void SceneObject::addNote() {
    noted_ = true;
    notes().push_back(self_);
}

namespace ChangeWatch {

void watch(SceneObject& object) {
    ++object.watchers_;
    object.addWatchesAbove(1);
}

void unwatch(SceneObject& object) {
    // An unmatched unwatch stops here, so the counts above do not go down for a watch never made.
    if (object.watchers_ == 0) return;
    --object.watchers_;
    object.addWatchesAbove(-1);
}

std::vector<Handle> take() {
    std::vector<Handle> out = std::move(notes());
    notes().clear();
    // Clearing the flag lets an object be noted again; handles of objects gone since are skipped.
    for (Handle h : out)
        if (auto* o = detail::resolveObject(h)) o->noted_ = false;
    return out;
}

}  // namespace ChangeWatch

}  // namespace quiver
