/*
 * Links a component to the engine's services: a change of enabled state goes to World, while
 * delayed calls and routines go to the Scheduler under the component's own handle, timed from the
 * current frame.
 */
#include "platform/core/component.h"

#include "platform/core/scheduler.h"
#include "platform/core/time.h"
#include "platform/core/world.h"

namespace quiver {

void Component::setEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    auto* o = object_.get();
    if (o) o->noteChange();
    // Until loaded_ is set, only the flag and the note record the change.
    if (o && loaded_) World::get().refreshComponent(*this, o->activeInHierarchy());
}

SceneObject& Component::sceneObject() const { return *object_; }
Transform& Component::transform() const { return object_->transform(); }

void Component::invoke(float delaySeconds, std::function<void()> call) {
    Scheduler::get().schedule(self(), FrameTime::current().time + delaySeconds, std::move(call));
}

void Component::startRoutine(Routine routine) {
    Scheduler::get().start(self(), std::move(routine), FrameTime::current().time);
}

void Component::stopAllRoutines() { Scheduler::get().stopRoutines(self()); }

}  // namespace quiver
