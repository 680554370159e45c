#pragma once
// The replay-fed port: frames run on another port (its window, its clock for
// nothing but presenting) while a replay's touches are fed before the frames
// they belong to, at the replay's step.

#include <cstddef>

#include "platform/engine/port.h"
#include "replay/replay.h"

namespace quiver {

class ReplayFeed : public Port {
public:
    // `inner` and `replay` must outlive the feed. The feed's first poll is frame 0.
    ReplayFeed(Port& inner, const Replay& replay) : inner_(inner), replay_(replay) {}

    // Polls the inner port (its answer decides whether the run goes on), then
    // feeds every event due by this frame.
    bool pollEvents(TouchInput& input) override;
    float frameStep() override { return replay_.step; }
    void present() override { inner_.present(); }

private:
    Port& inner_;
    const Replay& replay_;
    size_t next_ = 0;
    long frame_ = 0;
};

}  // namespace quiver
