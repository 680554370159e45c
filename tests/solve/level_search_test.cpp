// The solver over the first shipped level, played through the engine: what it
// reads of the scene, the lines it counts, and the replays of its winning and
// losing lines, which the replay harness plays to the outcome they claim.

#include <gtest/gtest.h>

#include "platform/core/log.h"
#include "replay/run_report.h"
#include "solve/level_search.h"
#include "solve/solve_report.h"
#include "support/shipped_content.h"

namespace quiver::solve {
namespace {

class SolveShippedLevel : public testing::Test {
protected:
    static void SetUpTestSuite() {
        test::loadShippedContent();
        LogCapture quiet;
        solution_ = new LevelSolution(solveLevel(1));
    }
    static void TearDownTestSuite() { delete solution_; }
    void SetUp() override { test::loadShippedContent(); }

    static LevelSolution* solution_;
};
LevelSolution* SolveShippedLevel::solution_ = nullptr;

TEST_F(SolveShippedLevel, ReadsEachRowsLanesFromTheScene) {
    // Level 1: a gate pair, one enemy on the right, a gate pair.
    const LevelMap& map = solution_->map;
    ASSERT_EQ(map.rows.size(), 3u);
    struct Row {
        std::vector<std::string> what;
    };
    std::vector<Row> expected = {{{"Gate +5", "Gate +5+Gate +2", "Gate +2"}},
                                 {{"nothing", "Enemy"}},
                                 {{"Gate x2", "Gate x2+Gate +3", "Gate +3"}}};
    for (size_t r = 0; r < expected.size(); ++r) {
        SCOPED_TRACE(r);
        EXPECT_EQ(map.rows[r].what, expected[r].what);
        EXPECT_TRUE(std::is_sorted(map.rows[r].lanes.begin(), map.rows[r].lanes.end()));
        for (float x : map.rows[r].lanes) EXPECT_TRUE(x >= map.minX && x <= map.maxX) << x;
    }
    EXPECT_EQ(map.arrows, 3);
    EXPECT_LT(map.finish, map.fightFront);
}

TEST_F(SolveShippedLevel, CountsEveryLineAndFindsWinsAndLosses) {
    const LevelSolution& s = *solution_;
    EXPECT_EQ(s.lines, 3 * 2 * 3 * kSweeps);
    EXPECT_GT(s.wins, 0);
    EXPECT_LT(s.wins, s.lines);
    EXPECT_GT(difficultyOf(s), 0);
    EXPECT_LT(difficultyOf(s), 1);
    EXPECT_EQ(s.bestWin.outcome, Outcome::Win);
    EXPECT_NE(s.loss.outcome, Outcome::Win);
    EXPECT_LE(s.bestWin.arrows, s.best);
    EXPECT_LE(s.worst, s.bestWin.arrows);
    // The most arrows: the +5 gate, around the enemy, the x2 gate, the fight swept wide.
    EXPECT_EQ(s.bestWin.choices, (std::vector<int>{0, 0, 0, int(Sweep::Widen)}));
    EXPECT_LT(s.states, long(s.lines)) << "lines that meet share their future";
}

TEST_F(SolveShippedLevel, ALinesEventsBeginWithThoseOfItsFirstChoices) {
    // The search feeds a line's events as its choices are made, so a longer line only adds later events.
    LinePlan plan(solution_->map, solution_->step);
    std::vector<int> line = solution_->loss.choices;
    for (size_t made = 0; made < line.size(); ++made) {
        auto before = plan.eventsOf({line.begin(), line.begin() + long(made)});
        auto after = plan.eventsOf({line.begin(), line.begin() + long(made) + 1});
        ASSERT_LT(before.size(), after.size());
        for (size_t i = 0; i < before.size(); ++i) {
            EXPECT_EQ(before[i].frame, after[i].frame);
            EXPECT_EQ(before[i].position.x, after[i].position.x);
        }
        EXPECT_GE(after[before.size()].frame, plan.frameOf(int(made)));
    }
}

TEST_F(SolveShippedLevel, ItsReplaysEndAsItsLinesDid) {
    struct Case {
        const FoundLine& line;
        bool win;
    };
    for (const Case& c : {Case{solution_->bestWin, true}, Case{solution_->loss, false}}) {
        SCOPED_TRACE(c.win ? "win" : "lose");
        LogCapture quiet;
        Replay replay = verifiedReplay(*solution_, c.line);
        test::loadShippedContent();
        RunReport report = playReplay(parseReplay(replayToJson(replay)));
        EXPECT_EQ(report.levelComplete, c.win) << report.json();
        EXPECT_EQ(report.levelFail, !c.win) << report.json();
        if (c.win) {
            EXPECT_EQ(report.arrows, c.line.arrows);
        }
    }
}

}  // namespace
}  // namespace quiver::solve
