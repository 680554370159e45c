// The run record and its referee: enemy lists, verdicts, once-only cues,
// cameras following the first arrow.

#include "run/game_manager.h"

#include <gtest/gtest.h>

#include "platform/audio/headless_audio_device.h"
#include "platform/core/log.h"
#include "support/run_fixture.h"

namespace quiver {
namespace {

using test::RunFixture;
using test::runFrames;

// Covers who is collected and in what order: entries already in the list stay in front, the
// inactive enemy is left out, and the EnemyM object goes into neither list.
TEST(GameManagerTest, FirstFrameCollectsActiveEnemiesAfterTheEditorsEntries) {
    // The first frame is held back so that the list and the scene can be filled before the record
    // collects.
    RunFixture level(1, false);
    auto placed = World::get().create("placed");
    level.record->enemies.push_back(placed);
    auto plain = RunFixture::makeEnemy("Enemy");
    auto sleeping = RunFixture::makeEnemy("Enemy");
    sleeping->setActive(false);
    RunFixture::makeEnemy("EnemyM");
    auto final1 = RunFixture::makeEnemy("FinalEnemies");
    runFrames(1);
    EXPECT_EQ(level.record->enemies, (std::vector<Ref<SceneObject>>{placed, plain}));
    EXPECT_EQ(level.record->Finalenemies, (std::vector<Ref<SceneObject>>{final1}));
    EXPECT_EQ(level.record->thisnum, 5);
}

TEST(GameManagerTest, AnEmptySwarmLosesEveryFrameWithOneCueAndOneLogLine) {
    RunFixture level(1);
    // The log line is written only when there is a sound player, as the next test shows, so the
    // count of one below needs this call.
    RunFixture::makeAudio();
    LogCapture log;
    // Set by hand so that finding it false afterwards proves the loss cleared it.
    level.runner->once = true;
    level.adder->EnemyKilling();
    // The swarm is empty in all five frames, so a cue or log line that was not guarded would show
    // up five times.
    runFrames(5);
    EXPECT_TRUE(level.canvas->levelFailPanel->activeSelf());
    EXPECT_EQ(log.count("iscalledOnce"), 1);
    EXPECT_EQ(test::cuesPlayed(), (std::vector<std::string>{"fail"}));
    EXPECT_FALSE(level.runner->once);
    EXPECT_FALSE(level.record->isWon) << "the empty-swarm loss does not set isWon";
}

TEST(GameManagerTest, WithoutASoundPlayerTheLossIsShownButNotLogged) {
    RunFixture level(1);
    LogCapture log;
    level.adder->EnemyKilling();
    runFrames(3);
    EXPECT_TRUE(level.canvas->levelFailPanel->activeSelf());
    EXPECT_EQ(log.count("iscalledOnce"), 0);
}

// The two checks do not exclude each other. The cue order shows that the loss is handled before
// the win within the frame.
TEST(GameManagerTest, EmptySwarmAndLastContactInTheSameFrameRaiseBothVerdicts) {
    RunFixture level(1);
    RunFixture::makeAudio();
    level.adder->EnemyKilling();
    // The swarm of one was emptied just above; a count of zero meets the win condition too,
    // without any enemy contact.
    level.record->finalEnemyCount = 0;
    runFrames(1);
    EXPECT_TRUE(level.canvas->levelFailPanel->activeSelf());
    EXPECT_TRUE(level.canvas->levelCompletePanel->activeSelf());
    EXPECT_FALSE(level.runner->enabled());
    EXPECT_EQ(test::cuesPlayed(), (std::vector<std::string>{"fail", "complete"}));
}

TEST(GameManagerTest, ALevelWithNoFinalContactsIsWonInItsFirstFrame) {
    // The negative count shows that the win needs zero or less, not exactly zero.
    for (int count : {0, -1}) {
        ProcessState::reset();
        RunFixture level(3, false);
        RunFixture::makeAudio();
        level.record->finalEnemyCount = count;
        runFrames(1);
        EXPECT_TRUE(level.canvas->levelCompletePanel->activeSelf());
        EXPECT_TRUE(level.record->isWon);
        // The win condition still holds in these frames, so they would repeat the cue if it were
        // not limited to one.
        runFrames(3);
        EXPECT_EQ(test::cuesPlayed(), (std::vector<std::string>{"complete"})) << "once";
    }
}

TEST(GameManagerTest, BothCamerasFollowTheFirstArrowAndKeepTheirTargetWhenTheSwarmEmpties) {
    RunFixture level(3);
    EXPECT_EQ(level.cameras[0]->follow, level.adder->arrows[0]);
    level.adder->EnemyKilling();
    // The second arrow moves up to entry 0 at once, but the cameras take it as their target only
    // when the next frame runs.
    auto next = level.adder->arrows[0];
    runFrames(1);
    EXPECT_EQ(level.cameras[0]->follow, next);
    EXPECT_EQ(level.cameras[1]->follow, next);
    // Three arrows less one leaves two, so these two calls empty the swarm.
    level.adder->EnemyKilling();
    level.adder->EnemyKilling();
    runFrames(1);
    EXPECT_EQ(level.cameras[1]->follow, next) << "an empty swarm leaves the targets as they were";
}

TEST(GameManagerTest, TooFewTriggerCamerasEndTheStepWithAClearError) {
    RunFixture level(3);
    LogCapture log;
    // Entry 0 remains, so the step gets as far as entry 1 before it fails. The error reaches the
    // log and does not escape from runFrames.
    level.record->TriggerCameras.resize(1);
    runFrames(1);
    EXPECT_TRUE(log.contains("GameManager.TriggerCameras holds 1 cameras; entry 1 is missing"));
}

}  // namespace
}  // namespace quiver
