/*
 * Writes a level's solution as one JSON object, resolving the lane indices of its two sample lines
 * against the map they were found on.
 */
#include "solve/solve_report.h"

#include <cmath>
#include <nlohmann/json.hpp>

namespace quiver::solve {

namespace {

// `places` is a power of ten, not a digit count: 100 keeps two decimals.
double rounded(double v, double places) { return std::round(v * places) / places; }

// A line as the lanes it rides, row by row (where the row starts, the runner's x, what it meets there), and the
// sweep it ends with.
nlohmann::json lineJson(const LevelSolution& s, const FoundLine& line) {
    // A line that was not found has no choices to index, so it becomes a JSON null.
    if (line.arrows < 0) return nullptr;
    nlohmann::json lanes = nlohmann::json::array();
    for (size_t r = 0; r < s.map.rows.size(); ++r) {
        const TrackRow& row = s.map.rows[r];
        // Choices run row by row with the sweep's last, so r picks the lane and back() the sweep.
        int lane = line.choices[r];
        lanes.push_back(
            {{"z", rounded(row.front, 100)}, {"x", rounded(row.lanes[lane], 100)}, {"meets", row.what[lane]}});
    }
    return {{"arrows", line.arrows},
            {"outcome", outcomeName(line.outcome)},
            {"lanes", lanes},
            {"sweep", sweepName(line.choices.back())}};
}

}  // namespace

// The share of lines that do not win: 3 wins in 8 lines give 0.625. No lines at all count as 1.
double difficultyOf(const LevelSolution& s) { return s.lines > 0 ? rounded((s.lines - s.wins) / s.lines, 1e4) : 1; }

std::string solutionJson(const LevelSolution& s, const std::string& scene, double seconds) {
    // The counts are held as doubles, and the casts make them print as whole numbers.
    nlohmann::json j = {{"level", s.level},
                        {"scene", scene},
                        {"lines", uint64_t(s.lines)},
                        {"wins", uint64_t(s.wins)},
                        {"difficulty", difficultyOf(s)},
                        {"best", s.best},
                        {"worst", s.worst},
                        {"bestLine", lineJson(s, s.bestWin)},
                        {"lossLine", lineJson(s, s.loss)},
                        {"rows", s.map.rows.size()},
                        {"states", s.states},
                        {"segments", s.segments},
                        {"seconds", rounded(seconds, 100)}};
    return j.dump();
}

}  // namespace quiver::solve
