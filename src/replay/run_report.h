#pragma once
// The outcome of a run, as `quiver --report` writes it, and the player of
// replays that the content tests and `quiver --replay` share.

#include <map>
#include <string>
#include <vector>

#include "replay/replay.h"
#include "replay/run_timeline.h"

namespace quiver {

struct RunReport {
    int scene = -1;
    long frames = 0;
    int arrows = 0;
    int finalEnemyCount = 0;
    bool isWon = false;
    bool levelComplete = false;
    bool levelFail = false;
    std::map<std::string, int, std::less<>> settings;
    std::vector<TimelineEntry> timeline;

    // {"scene": 3, "frames": 900, "arrows": 12, ..., "panels": {...}, "settings": {...}, "timeline": [...]} on one
    // line.
    std::string json() const;
};

// What the live run record, swarm and canvas say now, with the run's timeline so far (RunTimeline);
// absent ones read as 0 / false.
RunReport reportNow(long frames);

// Plays `replay` headless from the start-up scene with "level" and "levelnumber" set to its
// level (in the current settings store), for its frames at its step, its timeline recorded from its frame 0.
RunReport playReplay(const Replay& replay);

}  // namespace quiver
