// The swarm owner's trigger rules: gates, the three kinds of enemy, the
// finish line, final enemies and the final-fight check.

#include <gtest/gtest.h>

#include <limits>

#include "platform/audio/headless_audio_device.h"
#include "platform/core/log.h"
#include "run/swarm_cap.h"
#include "run/thismany.h"
#include "support/run_fixture.h"

namespace quiver {
namespace {

using test::RunFixture;
using test::runFrames;

// Drives the swarm owner by calling its trigger entry and exit directly with objects built by
// hand, so no physics contact is needed. What a contact does depends on the object's tag: a gate
// also carries a record with a number and four flags, while enemies come from the fixture. The
// tests then read the arrow list, the panels, the cameras, the log and the cues. Time passes only
// through runFrames, which matters for the gate lock and the delayed removal of the hit effect.
Ref<SceneObject> makeGate(int number, bool add, bool subtract, bool multiplication, bool division) {
    auto gate = World::get().create("Gate");
    gate->tag = "Boards";
    auto record = gate->addComponent<Thismany>();
    record->thismanyarrow = number;
    record->add = add;
    record->subtract = subtract;
    record->multiplication = multiplication;
    record->division = division;
    return gate;
}

TEST(AdderRulesTest, GateChangesFollowTheTableFirstMatchWins) {
    struct Case {
        const char* what;
        int arrows;
        int number;
        bool isReady, add, subtract, multiplication, division;
        int expected;
    };
    // The number is signed and subtract adds it: -4 on 3 gives -1, which is held at 0 arrows.
    // Division drops the fraction, so 7 / 2 leaves 3, and 7 / -2 gives -3 and so 0. With several
    // flags set, add comes before multiply and multiply before divide. The last two rows have
    // products far below the int range, such as 3 times -2147483648, which must end at 0 and not
    // wrap round to a positive count.
    const Case cases[] = {
        {"add 3 on 10", 10, 3, false, true, false, false, false, 13},
        {"subtract -4 on 3", 3, -4, false, false, true, false, false, 0},
        {"multiply 2 on 7", 7, 2, false, false, false, true, false, 14},
        {"divide 2 on 7", 7, 2, false, false, false, false, true, 3},
        {"divide 3 on 2", 2, 3, false, false, false, false, true, 0},
        {"divide -2 on 7 truncates toward zero", 7, -2, false, false, false, false, true, 0},
        {"multiply 1 keeps the count", 4, 1, false, false, false, true, false, 4},
        {"multiply 0 empties", 4, 0, false, false, false, true, false, 0},
        {"both multiply and divide multiplies", 3, 2, false, false, false, true, true, 6},
        {"add wins over multiply", 3, 2, false, true, false, true, false, 5},
        {"isReady ignores add", 3, 2, true, true, false, false, false, 3},
        {"isReady ignores multiply", 3, 2, true, false, false, true, false, 3},
        {"isReady ignores divide", 3, 2, true, false, false, false, true, 3},
        {"isReady keeps subtract", 3, -1, true, false, true, false, false, 2},
        {"no flag changes nothing", 3, 5, false, false, false, false, false, 3},
        {"divide by 0 changes nothing", 3, 0, false, false, false, false, true, 3},
        {"multiply by the least int empties", 3, std::numeric_limits<int>::min(), false, false, false, true, false, 0},
        {"multiply by minus the most int empties", 3, -std::numeric_limits<int>::max(), false, false, false, true,
         false, 0},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each row needs a fresh process state: the world, the settings and the cues played are
        // shared, and a cue left from the last row would break the exact list below.
        ProcessState::reset();
        RunFixture level(c.arrows);
        test::RunFixture::makeAudio();
        level.adder->isReady = c.isReady;
        auto gate = makeGate(c.number, c.add, c.subtract, c.multiplication, c.division);
        level.adder->onTriggerEntry(gate);
        EXPECT_EQ(int(level.adder->arrows.size()), c.expected);
        // This holds for the rows that change nothing too, such as a division by 0: the lock
        // follows the contact and not the change in count.
        EXPECT_TRUE(level.adder->isProcessing) << "every handled contact locks the gates";
        EXPECT_EQ(test::cuesPlayed(), (std::vector<std::string>{"tap"})) << "and plays the tap cue";
    }
}

TEST(AdderRulesTest, GrowthStopsAtTheMostArrowsWithOneLogLine) {
    struct Case {
        const char* what;
        int arrows;
        int number;
        bool add, subtract, multiplication;
    };
    // Both results pass the cap by different roads: 10 + 2147483647 doesn't fit an int at all,
    // while 10 * 1000000 fits but is a hundred times the 100000 allowed.
    const Case cases[] = {
        {"add the most int", 10, std::numeric_limits<int>::max(), true, false, false},
        {"multiply by a million", 10, 1000000, false, false, true},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        ProcessState::reset();
        RunFixture level(c.arrows);
        LogCapture log;
        auto gate = makeGate(c.number, c.add, c.subtract, c.multiplication, false);
        level.adder->onTriggerEntry(gate);
        EXPECT_EQ(int(level.adder->arrows.size()), kMostArrows);
        // Eight frames of a sixtieth last 0.133 s, more than the 0.1 s lock, so the second contact
        // is really handled and meets a full swarm.
        runFrames(8);  // past the gate lock
        level.adder->onTriggerEntry(gate);
        EXPECT_EQ(int(level.adder->arrows.size()), kMostArrows);
        // Two contacts hit the cap, yet the line appears once.
        EXPECT_EQ(log.lines(),
                  (std::vector<std::string>{"Adder: the swarm stops at 100000 arrows, the most it holds"}));
    }
}

TEST(AdderRulesTest, AGateThatKeepsTheCountStillLaysTheSwarmOut) {
    RunFixture level(3);
    level.adder->onTriggerEntry(makeGate(1, false, false, true, false));
    // Index 1 of the first ring sits at a fifth of a turn, 72 degrees, so x is cos(72) * 0.05,
    // about 0.0155. Seeing it there proves that the layout ran although 3 * 1 left the count
    // alone.
    EXPECT_NEAR(level.adder->arrows[1]->transform().position().x, std::cos(6.2831855f / 5) * 0.05f, 1e-6f);
}

TEST(AdderRulesTest, TheGateLockIgnoresFurtherGatesForATenthOfASecond) {
    RunFixture level(2);
    auto gate = makeGate(1, true, false, false, false);
    auto other = makeGate(5, true, false, false, false);
    level.adder->onTriggerEntry(gate);
    level.adder->onTriggerEntry(gate);  // the same gate again
    // Three frames are 0.05 s, so the lock set by the first gate still holds and the +5 is
    // dropped: 2 + 1 stays 3.
    runFrames(3);
    level.adder->onTriggerEntry(other);
    EXPECT_EQ(level.adder->arrows.size(), 3u);
    // Eight frames in all since the first gate, 0.133 s. The ignored contacts didn't restart the
    // lock, and 3 + 5 gives 8.
    runFrames(5);  // past 0.1 s
    level.adder->onTriggerEntry(other);
    EXPECT_EQ(level.adder->arrows.size(), 8u);
}

TEST(AdderRulesTest, APlainEnemyFallsShowsItsMarkAndTakesTheFirstArrow) {
    // The fail panel depends on what is left after the hit: 2 arrows become 1 and the run goes on,
    // 1 becomes 0 and it fails. An empty swarm that is hit fails as well and must not go below 0.
    for (auto [arrows, failShown] : {std::pair<int, bool>{2, false}, {1, true}, {0, true}}) {
        SCOPED_TRACE(arrows);
        ProcessState::reset();
        RunFixture level(arrows);
        auto enemy = RunFixture::makeEnemy("Enemy", {0, 0, 5});
        level.adder->onTriggerEntry(enemy);
        EXPECT_TRUE(enemy->getComponent<RigidBody>()->isKinematic);
        EXPECT_EQ(enemy->getComponent<Animator>()->currentClip(), "Fall");
        auto marks = RunFixture::hitMarks(enemy);
        EXPECT_FALSE(marks->child(0)->activeSelf());
        EXPECT_TRUE(marks->child(1)->activeSelf());
        EXPECT_EQ(int(level.adder->arrows.size()), std::max(0, arrows - 1));
        EXPECT_EQ(level.canvas->levelFailPanel->activeSelf(), failShown);
        auto hit = World::get().find("Hit");
        ASSERT_TRUE(hit) << "a hit effect is copied";
        // The enemy stands at y 0 and the effect at 1.5: plain enemies raise it, unlike the
        // three-arrow kind.
        EXPECT_EQ(hit->transform().position(), (Vec3{0, 1.5f, 5}));
    }
}

TEST(AdderRulesTest, TheHitEffectsParticlesGoHalfASecondLater) {
    RunFixture level(3);
    level.adder->onTriggerEntry(RunFixture::makeEnemy("EnemyB", {2, 0, 0}));
    auto hit = World::get().find("Hit");
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->transform().position(), (Vec3{2, 0, 0})) << "three-arrow enemies: not raised";
    // 29 frames are 0.483 s, just short of the half second; two more make 0.517 s, just past it.
    runFrames(29);
    EXPECT_TRUE(hit->getComponent<ParticleEffect>());
    runFrames(2);
    EXPECT_FALSE(hit->getComponent<ParticleEffect>());
    EXPECT_TRUE(hit) << "only the effect goes; its object stays";
}

TEST(AdderRulesTest, ThreeArrowEnemies) {
    struct Case {
        const char* tag;
        int arrows;
        std::vector<std::string> left;
        bool failShown;
    };
    // The hit removes indices 1, 2 and 3 in turn from a list that closes up after each removal, so
    // 7 arrows lose a1, a3 and a5. With 2 arrows only index 1 exists: a0 survives, yet the level
    // still fails, so a survivor doesn't mean the run goes on.
    const Case cases[] = {
        {"EnemyB", 7, {"a0", "a2", "a4", "a6"}, false},
        {"EnemyM", 7, {"a0", "a2", "a4", "a6"}, false},
        {"EnemyB", 2, {"a0"}, true},
        {"EnemyM", 0, {}, true},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(std::string(c.tag) + " on " + std::to_string(c.arrows));
        ProcessState::reset();
        RunFixture level(c.arrows);
        auto enemy = RunFixture::makeEnemy(c.tag, {}, 3);  // mark 3 missing: skipped
        level.adder->onTriggerEntry(enemy);
        EXPECT_EQ(level.arrowNames(), c.left);
        EXPECT_EQ(level.canvas->levelFailPanel->activeSelf(), c.failShown);
        auto marks = RunFixture::hitMarks(enemy);
        for (size_t m = 0; m < 3; ++m) EXPECT_TRUE(marks->child(m)->activeSelf());
        EXPECT_TRUE(enemy->getComponent<RigidBody>()->isKinematic) << "the rule goes on past a missing mark";
    }
}

TEST(AdderRulesTest, TagsMatchExactly) {
    RunFixture level(3);
    auto enemy = RunFixture::makeEnemy("Enemy");
    // Only the tag's case differs; the object is otherwise a complete enemy, so the unchanged
    // count can come only from the tag.
    enemy->tag = "enemy";
    level.adder->onTriggerEntry(enemy);
    EXPECT_EQ(level.adder->arrows.size(), 3u);
}

TEST(AdderRulesTest, TheFinishLineStopsSteeringAndHandsTheViewOn) {
    RunFixture level(3);
    LogCapture log;
    auto finish = World::get().create("Finish");
    finish->tag = "Finish";
    level.adder->onTriggerEntry(finish);
    EXPECT_TRUE(level.adder->isStopped);
    EXPECT_EQ(level.cameras[0]->priority, 0);
    // The second camera's priority now exceeds the first one's 0, which is how the view passes
    // over.
    EXPECT_EQ(level.cameras[1]->priority, 19);
    EXPECT_EQ(log.lines(), (std::vector<std::string>{"ISHit"}));
}

TEST(AdderRulesTest, FinalEnemiesCountDownAndAnEarlyExitLosesOnce) {
    RunFixture level(10);
    test::RunFixture::makeAudio();
    LogCapture log;
    auto first = RunFixture::makeEnemy("FinalEnemies", {0, 0, 30});
    auto second = RunFixture::makeEnemy("FinalEnemies", {0, 0, 32});
    level.adder->onTriggerEntry(first);
    // The count starts at 2 in this level and each contact takes one off.
    EXPECT_EQ(level.record->finalEnemyCount, 1);
    EXPECT_EQ(level.cameras[1]->priority, 0);
    // A final enemy takes arrows as the three-arrow kind does: a1, a3 and a5 go, and 7 of 10 are
    // left.
    EXPECT_EQ(level.arrowNames(), (std::vector<std::string>{"a0", "a2", "a4", "a6", "a7", "a8", "a9"}));
    EXPECT_TRUE(RunFixture::hitMarks(first)->child(1)->activeSelf());

    level.adder->onTriggerExit(first);  // one contact still missing
    EXPECT_TRUE(level.canvas->levelFailPanel->activeSelf());
    // isWon is set on a loss too. It marks the fight as decided, so the second exit below neither
    // logs nor plays the fail cue again, and the count reaching 0 later brings up no win panel.
    EXPECT_TRUE(level.record->isWon);
    level.adder->onTriggerExit(first);
    EXPECT_EQ(log.count("iscalledOnce"), 1);
    EXPECT_EQ(test::cuesPlayed(), (std::vector<std::string>{"tap", "fail"}));

    level.adder->onTriggerEntry(second);
    EXPECT_EQ(level.record->finalEnemyCount, 0) << "later contacts still count";
    // The frame gives the per-frame rules their chance to show the win panel; without it the next
    // check would prove nothing.
    runFrames(1);
    EXPECT_FALSE(level.canvas->levelCompletePanel->activeSelf()) << "but no win follows";
}

TEST(AdderRulesTest, LeavingAFinalEnemyAfterTheLastContactDoesNothing) {
    RunFixture level(10);
    // With the count at 1 the entry brings it to 0 before the exit looks at it, so the exit finds
    // no contact missing. The order of the two calls is what is tested.
    level.record->finalEnemyCount = 1;
    auto enemy = RunFixture::makeEnemy("FinalEnemies");
    level.adder->onTriggerEntry(enemy);
    level.adder->onTriggerExit(enemy);
    EXPECT_FALSE(level.canvas->levelFailPanel->activeSelf());
    EXPECT_FALSE(level.record->isWon);
}

}  // namespace
}  // namespace quiver
