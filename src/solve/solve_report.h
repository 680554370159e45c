#pragma once
// A level's solution as quiver-solve prints it: one JSON object on one line
// (docs/solver.md).

#include <string>

#include "solve/level_search.h"

namespace quiver::solve {

// `scene` names the level's scene file; `seconds` is how long the search took.
std::string solutionJson(const LevelSolution& solution, const std::string& scene, double seconds);

// The share of lines that lose, to four places: 0 when every line wins, 1 when none does.
double difficultyOf(const LevelSolution& solution);

}  // namespace quiver::solve
