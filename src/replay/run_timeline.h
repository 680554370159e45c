#pragma once
// The run's events by frame, as the report's "timeline" lists them
// (docs/replay-format.md): it listens to the run's event hook (src/run/run_events.h)
// from start() on. Frames count as a replay's do: the first frame run after
// start() is frame 0. A result panel is listed the first time it is raised;
// the referee raises a verdict again every frame it holds.

#include <cstdint>
#include <string>
#include <vector>

#include "run/run_events.h"

namespace quiver {

struct TimelineEntry {
    long frame = 0;
    RunEvent event;
};

class RunTimeline {
public:
    static RunTimeline& get();

    // Forgets what it held and listens from the next frame on, replacing any other listener of the hook.
    void start();
    // Stops listening; what it holds stays.
    void stop();
    bool listening() const { return listening_; }
    const std::vector<TimelineEntry>& entries() const { return entries_; }

    void clear();

private:
    friend struct ProcessWideAccess;
    RunTimeline() = default;
    void record(const RunEvent& event);

    std::vector<TimelineEntry> entries_;
    std::vector<std::string> panelsListed_;
    uint64_t firstFrame_ = 0;  // the frame count before frame 0 ran
    bool listening_ = false;
};

}  // namespace quiver
