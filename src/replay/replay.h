#pragma once
// Replays: the touches of a play, by frame, so a run can be played again at
// the fixed step and end exactly as it did (docs/replay-format.md).

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/input.h"

namespace quiver {

struct ReplayEvent {
    enum class Kind { Down, Move, Up, Cancel };
    long frame = 0;  // fed before this frame runs (frames count from 0)
    Kind kind = Kind::Down;
    int64_t finger = 0;
    Vec2 position;
};

struct Replay {
    int level = 0;    // build index the run is played in
    long frames = 0;  // how many frames the run lasts
    float step = 1.0f / 60.0f;
    std::vector<ReplayEvent> events;  // in frame order
};

class ReplayError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Throws ReplayError naming the JSON pointer of the first problem.
Replay parseReplay(const std::string& text);
std::string replayToJson(const Replay& replay);
void feed(const ReplayEvent& e, TouchInput& input);

// The replay in `file`. Throws ReplayError: "cannot read the replay FILE", or
// "FILE: " and parseReplay's reason.
Replay readReplayFile(const std::string& file);
// Throws ReplayError "cannot write the replay FILE" when the file cannot be written.
void writeReplayFile(const std::string& file, const Replay& replay);

}  // namespace quiver
