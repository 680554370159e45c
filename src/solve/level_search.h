#pragma once
// The search over every line of one level, played through the engine
// headless. The engine's state is the process's, so a line's future is
// explored from a copy of the process at each decision point (fork): the
// choices after it are each played once from there, never from the start
// (the last in the process itself, which needs its state no more).
// Lines that reach the same state at a decision point (the swarm's count, the
// runner's lane, the decision point itself, which fixes the time) share their
// future: the first to get there explores it, the others read its summary.
// Processes only: no threads may run while the search forks.

#include <cstdint>
#include <string>
#include <vector>

#include "solve/line_plan.h"

namespace quiver::solve {

enum class Outcome : uint8_t { Undecided, Hit, RanOut, EnemyStanding, Win };
const char* outcomeName(Outcome outcome);

struct FoundLine {
    int arrows = -1;  // at the end; -1: no such line
    Outcome outcome = Outcome::Undecided;
    std::vector<int> choices;  // one per decision point
};

struct LevelSolution {
    int level = 0;
    LevelMap map;
    double lines = 0;  // every combination of one choice per decision point
    double wins = 0;
    int best = 0;  // the most and fewest arrows any line ends with
    int worst = 0;
    FoundLine bestWin;  // the winning line that keeps the most arrows
    FoundLine loss;     // a losing line, lost as late as lines are: in the fight if any is, with the most arrows
    long states = 0;    // distinct states met at decision points
    long segments = 0;  // stretches between two decision points played through the engine
    float step = 1.0f / 60.0f;
};

// Plays build index `level` of the loaded build list from the start-up scene, over every line. The components,
// content root and build list must be set up; the settings store should live in memory. Throws
// std::runtime_error when the level cannot be mapped or a play of it fails.
LevelSolution solveLevel(int level, float step = 1.0f / 60.0f);

// The line's replay, played through the replay harness (playReplay) to learn when its panel appears, cut
// LinePlan::kPanelFrames after it and played again to check it ends as the line did. Throws
// std::runtime_error when it does not.
Replay verifiedReplay(const LevelSolution& solution, const FoundLine& line);

}  // namespace quiver::solve
