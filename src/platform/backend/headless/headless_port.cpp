/*
 * Runs the touches scripted for the current frame number, then counts the frame, until quitting is
 * requested.
 */
#include "platform/backend/headless/headless_port.h"

namespace quiver {

bool HeadlessPort::pollEvents(TouchInput& input) {
    if (quit_) return false;
    if (auto it = script_.find(frame_); it != script_.end())
        for (auto& feed : it->second) feed(input);
    ++frame_;
    return true;
}

}  // namespace quiver
