#include "platform/engine/engine.h"

#include "platform/camera/camera_brain.h"
#include "platform/core/log.h"
#include "platform/core/process_state.h"
#include "platform/core/scheduler.h"
#include "platform/core/world.h"
#include "platform/engine/renderer.h"
#include "platform/host/host_bridge.h"
#include "platform/host/host_messages.h"
#include "platform/physics/trigger_physics.h"
#include "platform/tween/tweens.h"

namespace quiver {

Engine& Engine::get() { return processWide(&Engine::reset); }

// Frame time and touches reset themselves with the process state.
void Engine::reset() {
    renderer_ = nullptr;
    viewComputed_ = true;
}

void Engine::frame(float rawStep, std::optional<float> wallStep) {
    deliverHostMessages();
    sampleInput();
    advanceTime(rawStep, wallStep);
    runFirstFrameSteps();
    stepTriggerPhysics();
    runEveryFrameSteps();
    runScheduledCalls();
    runTweens();
    runAfterFrameSteps();
    updateCameras();
    render();
    endOfFrame();
}

// The host's own per-frame work comes first, so what it posts this frame is delivered this frame.
void Engine::deliverHostMessages() {
    HostBridge::current().frame();
    HostMessages::get().deliver();
}

void Engine::sampleInput() { input().sample(); }

void Engine::advanceTime(float rawStep, std::optional<float> wallStep) { time().advance(rawStep, wallStep); }

// Walks by index up to the count at the start, so components added during a
// phase wait for the next frame and removals never invalidate the walk. Each
// list holds only components with that phase's steps.
template <class Step>
static void forEachComponent(const std::vector<Ref<Component>>& order, Step step) {
    size_t n = order.size();
    for (size_t i = 0; i < n && i < order.size(); ++i)
        if (auto* c = order[i].get()) step(*c);
}

void Engine::runFirstFrameSteps() {
    // Every component with frame steps is started here, so its first every-frame step can run.
    auto& world = World::get();
    forEachComponent(world.componentsToStart(), [](Component& c) {
        if (c.started_ || !c.isActiveAndEnabled()) return;
        c.started_ = true;
        World::guarded(c, "onFirstFrame", [&c] { c.onFirstFrame(); });
    });
    world.dropStarted();
}

void Engine::stepTriggerPhysics() { TriggerPhysics::get().step(); }

void Engine::runEveryFrameSteps() {
    forEachComponent(World::get().everyFrameComponents(), [](Component& c) {
        if (c.started_ && c.isActiveAndEnabled()) World::guardedEveryFrame(c, "everyFrame", [&c] { c.everyFrame(); });
    });
}

void Engine::runScheduledCalls() { Scheduler::get().runDue(time().time, time().frameCount); }

void Engine::runTweens() { Tweens::get().update(time().deltaTime); }

void Engine::runAfterFrameSteps() {
    ++time().stepsEnded;
    forEachComponent(World::get().afterFrameComponents(), [](Component& c) {
        if (c.started_ && c.isActiveAndEnabled())
            World::guardedEveryFrame(c, "afterEveryFrame", [&c] { c.afterEveryFrame(); });
    });
}

void Engine::updateCameras() {
    if (viewComputed_) CameraBrain::get().update(time().deltaTime);
}

void Engine::render() {
    if (renderer_) renderer_->render();
}

void Engine::endOfFrame() {
    World::get().flushDestroys();
    auto& scenes = SceneList::get();
    if (!scenes.pending_) return;
    auto pending = std::move(*scenes.pending_);
    scenes.pending_.reset();
    switchScene(pending.index, pending.scene);
}

bool Engine::switchScene(int buildIndex, const SceneEntry& scene) {
    auto& world = World::get();
    world.destroySceneObjects();
    auto& scenes = SceneList::get();
    scenes.active_ = buildIndex;
    scenes.activeName_ = scene.name;
    Log::write("scene " + std::to_string(buildIndex) + " loading: " + scene.name);
    World::Batch batch;
    try {
        if (scene.build) scene.build();
        return true;
    } catch (const SceneNotLoaded&) {
        return false;
    } catch (const std::exception& e) {
        Log::error("scene '" + scene.name + "' failed to load: " + e.what());
        return false;
    }
}

bool Engine::loadSceneNow(int buildIndex) {
    auto* entry = SceneList::get().entry(buildIndex);
    if (!entry) {
        Log::error("scene load: build index " + std::to_string(buildIndex) + " is not in the build list");
        return false;
    }
    return switchScene(buildIndex, *entry);
}

bool Engine::loadSceneNow(const SceneEntry& scene) { return switchScene(-1, scene); }

}  // namespace quiver
