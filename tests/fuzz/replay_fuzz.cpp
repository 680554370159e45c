// libFuzzer target: any text given to the replay reader is a replay or a
// ReplayError, never a crash or another exception; a replay that reads
// writes back to text that reads as the same replay, and its touches feed
// the touch input without fault.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "replay/replay.h"

namespace {

using namespace quiver;

void check(bool holds, const char* what) {
    if (holds) return;
    std::fprintf(stderr, "replay_fuzz: %s\n", what);
    std::abort();
}

bool sameEvents(const Replay& a, const Replay& b) {
    if (a.events.size() != b.events.size()) return false;
    for (size_t i = 0; i < a.events.size(); ++i) {
        const auto& x = a.events[i];
        const auto& y = b.events[i];
        if (x.frame != y.frame || x.kind != y.kind || x.finger != y.finger) return false;
        if (x.position.x != y.position.x || x.position.y != y.position.y) return false;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Replay replay;
    try {
        replay = parseReplay(std::string(reinterpret_cast<const char*>(data), size));
    } catch (const ReplayError&) {
        return 0;
    }
    Replay again = parseReplay(replayToJson(replay));
    check(again.level == replay.level && again.frames == replay.frames && again.step == replay.step,
          "level, frames or step changed on the way through text");
    check(sameEvents(again, replay), "the events changed on the way through text");

    TouchInput input;
    long frame = 0;
    for (auto& e : replay.events) {
        for (; frame < e.frame && frame < replay.frames; ++frame) input.sample();
        feed(e, input);
    }
    input.sample();
    for (int i = 0; i < input.touchCount(); ++i) check(input.touch(i).fingerId >= 0, "a negative finger id");
    return 0;
}
