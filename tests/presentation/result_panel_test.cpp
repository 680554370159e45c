// The result panels: the fail panel's reason is the verdict's, from the rules
// themselves (the last arrow spent on an enemy, a hit that leaves one, the
// referee finding the swarm empty, a final enemy left standing); the win
// panel shows the arrows left and plays its confetti; both put the run's
// widgets away.

#include "presentation/result_panel.h"

#include <gtest/gtest.h>

#include <functional>

#include "support/run_fixture.h"

namespace quiver {
namespace {

using test::RunFixture;
using test::runFrames;

// Adds result panels to the two panel objects the fixture's canvas already has, and keeps
// references to the parts the tests look at.
struct Panels {
    Ref<ResultPanel> win, fail;
    Ref<Text> arrowsLeft;
    Ref<SceneObject> ranOut, enemyStanding, badge;
    Ref<ParticleEffect> confetti;

    explicit Panels(RunFixture& level) {
        auto& w = World::get();
        World::Batch batch;
        // One badge stands for the run's widgets and goes into the hides list of both panels, so a
        // win and a loss can be checked on the same object.
        badge = w.create("Badge", level.canvas->object());
        win = level.canvas->levelCompletePanel->addComponent<ResultPanel>();
        arrowsLeft = win->arrowsLeft = w.create("ArrowsLeft", level.canvas->levelCompletePanel)->addComponent<Text>();
        fail = level.canvas->levelFailPanel->addComponent<ResultPanel>();
        ranOut = fail->ranOut = w.create("RanOut", level.canvas->levelFailPanel);
        enemyStanding = fail->enemyStanding = w.create("EnemyStanding", level.canvas->levelFailPanel);
        // Both reasons start hidden, so one that is active after the verdict was switched on by
        // the panel.
        ranOut->setActive(false);
        enemyStanding->setActive(false);
        win->hides = fail->hides = {badge};
        confetti = win->celebration = w.create("Confetti")->addComponent<ParticleEffect>();
        // With play on load off, a living effect means that something started it.
        confetti->playOnLoad = false;
    }
};

TEST(ResultPanelTest, TheFailPanelGivesTheVerdictsReason) {
    using Reason = ResultPanel::FailReason;
    // Each case plays the rules through the Adder and never calls the panel, so the reason shown
    // has to come from the verdict.
    struct Case {
        const char* name;
        int arrows;
        std::function<void(RunFixture&)> play;
        Reason reason;
    };
    const Case cases[] = {
        {"the last arrow meets an enemy", 1,
         [](RunFixture& l) { l.adder->onTriggerEntry(RunFixture::makeEnemy("Enemy")); }, Reason::RanOut},
        {"a three-arrow enemy leaves one", 2,
         [](RunFixture& l) { l.adder->onTriggerEntry(RunFixture::makeEnemy("EnemyB")); }, Reason::RanOut},
        {"the referee finds the swarm empty", 2,
         [](RunFixture& l) {
             // The swarm of two is emptied without any contact, so the loss is found only when a
             // frame runs. That is why this case steps a frame itself, while the others lose
             // within the contact call.
             l.adder->addarrows(-2);
             runFrames(1);
         },
         Reason::RanOut},
        {"a final enemy left standing", 12,
         [](RunFixture& l) {
             // The same enemy is entered and then left. Twelve arrows outlast one contact, so the
             // swarm is not empty and the reason cannot be the arrows running out.
             auto enemy = RunFixture::makeEnemy("FinalEnemies");
             l.adder->onTriggerEntry(enemy);
             l.adder->onTriggerExit(enemy);
         },
         Reason::EnemyStanding},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        // State kept for the whole process would carry over from the case before, so it is reset
        // before the new fixture is built.
        ProcessState::reset();
        RunFixture level(c.arrows);
        Panels panels(level);
        runFrames(1);
        // Makes sure the run is not lost already, so the panel seen after the play is that play's
        // result.
        ASSERT_FALSE(level.canvas->levelFailPanel->activeSelf());
        c.play(level);
        ASSERT_TRUE(level.canvas->levelFailPanel->activeSelf()) << "the rules lost the run";
        // Both texts are checked in each case, so showing the two together fails as surely as
        // showing the wrong one.
        EXPECT_EQ(panels.ranOut->activeSelf(), c.reason == Reason::RanOut);
        EXPECT_EQ(panels.enemyStanding->activeSelf(), c.reason == Reason::EnemyStanding);
        EXPECT_FALSE(panels.badge->activeSelf()) << "the run's widgets are put away";
    }
}

TEST(ResultPanelTest, TheWinPanelShowsTheArrowsLeft) {
    RunFixture level(9);
    Panels panels(level);
    runFrames(1);
    auto last = RunFixture::makeEnemy("FinalEnemies");
    // With the count at one, a single contact decides the run. It is set before the contact that
    // is judged by it.
    level.record->finalEnemyCount = 1;
    level.adder->onTriggerEntry(last);  // the last final enemy falls, taking up to three arrows
    runFrames(1);
    ASSERT_TRUE(level.canvas->levelCompletePanel->activeSelf());
    // The first check ties the text to the swarm as it now is; the second pins the number itself,
    // 9 arrows less the 3 spent on the enemy.
    EXPECT_EQ(panels.arrowsLeft->text, std::to_string(level.adder->arrows.size()));
    EXPECT_EQ(panels.arrowsLeft->text, "6");
    EXPECT_FALSE(panels.badge->activeSelf());
}

TEST(ResultPanelTest, TheConfettiPlaysWhenTheRunIsWonAndNotWhenItIsLost) {
    struct Case {
        const char* name;
        const char* enemyTag;
        bool won;
    };
    for (auto c :
         {Case{"the last final enemy falls", "FinalEnemies", true}, Case{"the last arrow is spent", "Enemy", false}}) {
        SCOPED_TRACE(c.name);
        ProcessState::reset();
        // Nine arrows outlast the final enemy, whereas a lone arrow is spent on the ordinary one
        // and loses the run.
        RunFixture level(c.won ? 9 : 1);
        Panels panels(level);
        level.record->finalEnemyCount = 1;
        runFrames(1);
        EXPECT_FALSE(panels.confetti->isAlive()) << "nothing plays before the verdict";
        level.adder->onTriggerEntry(RunFixture::makeEnemy(c.enemyTag));
        runFrames(1);
        // Both panels are asserted first, so the absence of confetti in the lost case cannot be
        // mistaken for a run that had no verdict yet.
        ASSERT_EQ(level.canvas->levelCompletePanel->activeSelf(), c.won);
        ASSERT_EQ(level.canvas->levelFailPanel->activeSelf(), !c.won);
        EXPECT_EQ(panels.confetti->isAlive(), c.won);
    }
}

}  // namespace
}  // namespace quiver
