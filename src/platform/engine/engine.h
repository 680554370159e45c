#pragma once
// The engine: one process-wide instance that runs the frame over the services.
// It sits above them: core keeps the frame time and the touches, the services
// are called from here in frame order, and the ports drive it from below.
//
// Engine::frame() is the whole frame, one phase a line (see engine.cpp). Every
// call into game code is guarded: an exception ends that step only, is
// written to the engine log, and the frame goes on. An every-frame step that
// fails the same way frame after frame is written once, and the number of
// repeats when the scene ends (World::guardedEveryFrame).

#include <optional>

#include "platform/core/input.h"
#include "platform/core/scene_list.h"
#include "platform/core/time.h"

namespace quiver {

class Renderer;

class Engine {
public:
    static Engine& get();

    // One frame; rawStep is the port's measured (or fixed) step in seconds.
    // `wallStep`: the wall-clock time, when the port clamped rawStep (Port::measuredStep).
    void frame(float rawStep, std::optional<float> wallStep = std::nullopt);
    // Loads a scene at once, outside a frame: start-up and tests. False, with
    // the reason logged, when the index is not in the build list or the scene
    // failed to load (its objects made so far are gone).
    bool loadSceneNow(int buildIndex);
    bool loadSceneNow(const SceneEntry& scene);

    FrameTime& time() { return FrameTime::current(); }
    TouchInput& input() { return TouchInput::current(); }
    void setRenderer(Renderer* renderer) { renderer_ = renderer; }
    Renderer* renderer() const { return renderer_; }
    // Off for a run nobody watches (the level solver's): the frame then skips the cameras. The view they compute
    // feeds only the renderer and what the presentation places on the screen, never the run's rules.
    void setViewComputed(bool computed) { viewComputed_ = computed; }

    void reset();

private:
    friend struct ProcessWideAccess;
    Engine() = default;

    void deliverHostMessages();
    void sampleInput();
    void advanceTime(float rawStep, std::optional<float> wallStep);
    void runFirstFrameSteps();
    void stepTriggerPhysics();
    void runEveryFrameSteps();
    void runScheduledCalls();
    void runTweens();
    void runAfterFrameSteps();
    void updateCameras();
    void render();
    void endOfFrame();
    bool switchScene(int buildIndex, const SceneEntry& scene);

    Renderer* renderer_ = nullptr;
    bool viewComputed_ = true;
};

}  // namespace quiver
