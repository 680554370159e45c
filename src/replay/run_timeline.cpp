/*
 * Keeps the run's events with their replay frames: start() hooks record() in, stop() unhooks it
 * and leaves the entries readable.
 */
#include "replay/run_timeline.h"

#include <algorithm>

#include "platform/core/time.h"

namespace quiver {

RunTimeline& RunTimeline::get() { return processWide(&RunTimeline::clear); }

void RunTimeline::start() {
    clear();
    firstFrame_ = FrameTime::current().frameCount;
    listening_ = true;
    RunEvents::hook = [this](const RunEvent& event) { record(event); };
}

void RunTimeline::stop() {
    // Guarded so that stopping or clearing an idle timeline leaves another listener's hook alone.
    if (listening_) RunEvents::hook = {};
    listening_ = false;
}

void RunTimeline::clear() {
    stop();
    entries_.clear();
    panelsListed_.clear();
    firstFrame_ = 0;
}

// The engine advances the frame count in the frame's third phase, before any rule runs.
void RunTimeline::record(const RunEvent& event) {
    if (event.kind == RunEvent::Kind::Panel) {
        if (std::find(panelsListed_.begin(), panelsListed_.end(), event.what) != panelsListed_.end()) return;
        panelsListed_.push_back(event.what);
    }
    uint64_t count = FrameTime::current().frameCount;
    // With firstFrame_ 100, an event at count 101 is frame 0; at count 100 the unsigned
    // subtraction would wrap, so 0 is used.
    long frame = count > firstFrame_ ? long(count - firstFrame_ - 1) : 0;
    entries_.push_back({frame, event});
}

}  // namespace quiver
