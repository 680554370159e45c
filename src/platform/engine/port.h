#pragma once
// The port boundary: what a backend (headless, SDL, web) gives the engine.
// The main loop asks the port for input and a step, then runs one frame.

#include <optional>

#include "platform/core/input.h"

namespace quiver {

class Port {
public:
    virtual ~Port() = default;
    // Feeds raw finger events into `input`; false once the program should end.
    virtual bool pollEvents(TouchInput& input) = 0;
    // The step for the next frame, in seconds.
    virtual float frameStep() = 0;
    // The wall-clock time the last frameStep() measured, when it clamped that
    // into a shorter step; what counts real seconds counts this.
    virtual std::optional<float> measuredStep() const { return std::nullopt; }
    virtual void present() {}
};

// Runs frames until the port asks to stop or `maxFrames` have run (0: no limit),
// then logs the counts of every-frame failures (World::reportRepeatedFailures).
// Returns the number of frames run.
long runMainLoop(Port& port, long maxFrames);

}  // namespace quiver
