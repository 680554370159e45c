#pragma once
// A line through a level as a player's finger draws it. A line is one choice
// at every decision point: a lane for each row of the track (an index into the
// row's lanes), then a sweep pattern for the final fight. The plan times the
// decision points along the run, and turns a line, or the start of one, into
// the finger events of a replay (docs/solver.md): the finger goes down, slides
// the runner into each row's lane after the row before is passed, and swipes
// past the finish line as the sweep pattern says.

#include <string>
#include <vector>

#include "replay/replay.h"
#include "solve/level_map.h"

namespace quiver::solve {

// How the final fight is swept: the swipes after the finish line (the spread control reads a swipe to the left
// as widening the formation and to the right as narrowing it; its first swipe also starts the advance).
enum class Sweep { None, Widen, Narrow, NarrowThenWiden, WidenThenNarrow };
inline constexpr int kSweeps = 5;
const char* sweepName(int sweep);

class LinePlan {
public:
    static constexpr long kDownFrame = 5;     // the finger goes down before this frame
    static constexpr long kPanelFrames = 45;  // a replay runs on this long after its result panel appears

    LinePlan(LevelMap map, float step);

    const LevelMap& map() const { return map_; }
    float step() const { return step_; }
    // Decision points: one per row, then the sweep's; how many choices each has.
    int decisions() const { return int(map_.rows.size()) + 1; }
    int choicesAt(int decision) const;
    // The frame a decision's events begin at: the events of a choice lie from there to the next decision's frame.
    long frameOf(int decision) const { return frames_[decision]; }
    // The frame a row's lane is reached by: its approach is over and the row not yet met. The state there (count,
    // lane) does not depend on the lane the runner came from.
    long arrivedFrame(int row) const { return frames_[row] + approachFrames_[row]; }
    // The frame by which the slowest sweep has taken the swarm past the last final enemy.
    long fightOverFrame() const { return fightOver_; }

    // The finger events of a line's first choices.size() choices, in frame order.
    std::vector<ReplayEvent> eventsOf(const std::vector<int>& choices) const;
    // The whole line as a replay of `level` lasting `frames` frames.
    Replay replayOf(int level, const std::vector<int>& choices, long frames) const;

private:
    long frameAtZ(float z) const;
    void approach(int row, int lane, float& fingerX, float& runnerX, std::vector<ReplayEvent>& events) const;
    void sweep(int pattern, float& fingerX, std::vector<ReplayEvent>& events) const;

    LevelMap map_;
    float step_;
    std::vector<long> frames_;
    std::vector<int> approachFrames_;  // per row: over how many frames the finger slides into its lane
    long midFight_ = 0;
    long fightOver_ = 0;
};

}  // namespace quiver::solve
