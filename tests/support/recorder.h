/*
 * Records the moments the engine calls on a component and steps the engine by whole frames. All
 * Recorders append to one shared journal, so its order across several objects is the order in
 * which the engine called them. Nothing here empties the journal, so a test that compares it must
 * clear it first.
 */
#pragma once
// Test helpers: a component that records its moments, and a runner of frames.

#include <string>
#include <vector>

#include "platform/core/scene_object.h"
#include "platform/engine/engine.h"

namespace quiver::test {

// Shared journal of "<label>.<moment>" entries.
inline std::vector<std::string>& journal() {
    // A static inside an inline function is one object for the whole program, so every source file
    // that includes this header sees the same entries.
    static std::vector<std::string> entries;
    return entries;
}

class Recorder : public Behaviour<Recorder> {
public:
    Recorder() = default;
    explicit Recorder(std::string name) : label(std::move(name)) {}
    std::string label;

    void onLoad() override { note("onLoad"); }
    void onEnable() override { note("onEnable"); }
    void onDisable() override { note("onDisable"); }
    void onFirstFrame() override { note("onFirstFrame"); }
    void everyFrame() override { note("everyFrame"); }
    void afterEveryFrame() override { note("afterEveryFrame"); }
    void onTriggerEntry(Ref<SceneObject> other) override { note("onTriggerEntry:" + other->name); }
    void onTriggerExit(Ref<SceneObject> other) override { note("onTriggerExit:" + other->name); }

private:
    void note(const std::string& moment) { journal().push_back(label + "." + moment); }
};

constexpr float kStep = 1.0f / 60.0f;

inline void runFrames(int n, float step = kStep) {
    for (int i = 0; i < n; ++i) Engine::get().frame(step);
}

}  // namespace quiver::test
