/*
 * Merges a replay's due touches into the inner port's polling, counting one frame per poll.
 */
#include "replay/replay_feed.h"

namespace quiver {

bool ReplayFeed::pollEvents(TouchInput& input) {
    bool goOn = inner_.pollEvents(input);
    while (next_ < replay_.events.size() && replay_.events[next_].frame <= frame_) feed(replay_.events[next_++], input);
    ++frame_;
    return goOn;
}

}  // namespace quiver
