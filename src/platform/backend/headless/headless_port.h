#pragma once
// The headless port: no window, no sound, a fixed step (1/60 s by default),
// so runs repeat exactly. Touches can be scripted by frame number.

// Port code only: the targets that link a port library define QUIVER_PORT_CODE.
#ifndef QUIVER_PORT_CODE
#error "a backend header is port code: game and engine code reach the port through platform/engine/port.h"
#endif

#include <functional>
#include <map>
#include <vector>

#include "platform/engine/port.h"

namespace quiver {

class HeadlessPort : public Port {
public:
    explicit HeadlessPort(float step = 1.0f / 60.0f) : step_(step) {}

    // `feed` runs before frame `frame` (counting from 0) to push raw finger events.
    void at(long frame, std::function<void(TouchInput&)> feed) { script_[frame].push_back(std::move(feed)); }
    void requestQuit() { quit_ = true; }

    bool pollEvents(TouchInput& input) override;
    float frameStep() override { return step_; }

private:
    float step_;
    long frame_ = 0;
    bool quit_ = false;
    std::map<long, std::vector<std::function<void(TouchInput&)>>> script_;
};

}  // namespace quiver
