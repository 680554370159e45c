// The run's own hooks for panels and sounds: raised with no listener, a panel
// is an error that names it and a sound plays nothing; hooked, each call
// reaches the listener with what was raised.

#include "run/run_cues.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/core/instance.h"

namespace quiver {
namespace {

TEST(RunCuesTest, WithoutHooksAPanelIsAnErrorNamingItAndASoundPlaysNothing) {
    try {
        RunCues::show(RunCues::Panel::LevelFail);
        FAIL() << "showing a panel with no hook must end the step";
    } catch (const MissingInstanceError& e) {
        EXPECT_NE(std::string(e.what()).find("level-fail panel"), std::string::npos) << e.what();
    }
    EXPECT_FALSE(RunCues::play(RunCues::Sound::Tap));
}

TEST(RunCuesTest, HooksReceiveWhatTheRunRaisesAndSayWhetherASoundPlayed) {
    std::vector<RunCues::Panel> shown;
    std::vector<RunCues::Sound> played;
    RunCues::showHook = [&](RunCues::Panel p) { shown.push_back(p); };
    RunCues::playHook = [&](RunCues::Sound s) {
        played.push_back(s);
        return s != RunCues::Sound::Tap;
    };
    RunCues::show(RunCues::Panel::LevelComplete);
    EXPECT_FALSE(RunCues::play(RunCues::Sound::Tap));
    EXPECT_TRUE(RunCues::play(RunCues::Sound::LevelFail));
    EXPECT_EQ(shown, std::vector<RunCues::Panel>{RunCues::Panel::LevelComplete});
    EXPECT_EQ(played, (std::vector<RunCues::Sound>{RunCues::Sound::Tap, RunCues::Sound::LevelFail}));
}

}  // namespace
}  // namespace quiver
