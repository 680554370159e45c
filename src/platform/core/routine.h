#pragma once
// A timed routine: a short list of steps, each of which may wait seconds of
// scaled game time before the next runs. Built as a value, started on a
// component (Component::startRoutine), which owns it: it ends with the
// component. Starting runs the steps up to the first wait at once.

#include <functional>
#include <vector>

namespace quiver {

class Routine {
public:
    Routine& then(std::function<void()> step) {
        steps_.push_back({0.0f, false, std::move(step)});
        return *this;
    }
    Routine& wait(float seconds) {
        steps_.push_back({seconds, false, nullptr});
        return *this;
    }
    // Waits until the next frame's scheduled-call phase.
    Routine& nextFrame() {
        steps_.push_back({0.0f, true, nullptr});
        return *this;
    }
    bool empty() const { return steps_.empty(); }

private:
    friend class Scheduler;
    struct Step {
        float wait;
        bool nextFrame;
        std::function<void()> action;  // null for a wait
    };
    std::vector<Step> steps_;
};

}  // namespace quiver
