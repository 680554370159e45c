/*
 * Presses the Demo panel's buttons and runs frames against a scripted host, then checks the label,
 * the stored item count, the log and the calls that reached the host. PanelFixture creates the
 * panel in the same batch as the bridge and runs one frame, so a test starts from a panel that is
 * already running. Settings and ProcessState outlive a fixture, so a test that builds a second
 * panel resets ProcessState first. The last test builds its panel by hand, without a bridge.
 */
#include "host/demo.h"

#include <gtest/gtest.h>

#include "support/temp_dir.h"

#include <filesystem>
#include <string>
#include <vector>

#include "host/bridge_fixture.h"
#include "platform/core/log.h"
#include "platform/core/settings.h"
#include "platform/host/host_messages.h"

namespace quiver {
namespace {

using gnhw = ADManager::gnhw;
using Lines = std::vector<std::string>;

// The panel with its label and menu beside a domestic bridge, loaded and through its first frame.
struct PanelFixture {
    Ref<Demo> panel;
    Ref<Text> label;
    Ref<SceneObject> menu;
    test::BridgeFixture bridge;  // last: it fills the members above while it loads

    // The lambda runs inside BridgeFixture's open batch, so goodnum and menu are set before the
    // panel loads. A Ref declared after bridge would be initialised later and lose what the lambda
    // assigned.
    PanelFixture()
        : bridge(gnhw::CN, 1, true, [this](ADManager&) {
              auto object = World::get().create("Demo");
              label = World::get().create("Count", object)->addComponent<Text>();
              menu = World::get().create("Menu", object);
              panel = object->addComponent<Demo>();
              panel->goodnum = label;
              panel->menu = menu;
          }) {}
};

TEST(DemoTest, ARewardAddsOneItemThatSurvivesARestart) {
    namespace fs = std::filesystem;
    fs::path dir = test::uniqueTempPath("quiver-demo-test");
    // A count left at this path would make the first label differ from "0".
    fs::remove_all(dir);
    Settings::get().open(dir);
    {
        PanelFixture f;
        EXPECT_EQ(f.label->text, "0");
        LogCapture log;
        f.panel->showVideo();
        EXPECT_EQ(log.lines(), (Lines{"==onVideoComplete==", "这里写获得奖励的方法"}));
        EXPECT_EQ(f.label->text, "1");
        EXPECT_EQ(f.bridge.host.toasts(), Lines{"成功获得奖励"});
    }
    // The first panel's scope has closed by now. After the reset and the reopening of the same
    // directory, the "1" below can only come from the saved settings.
    ProcessState::reset();
    Settings::get().open(dir);
    PanelFixture restarted;
    EXPECT_EQ(restarted.label->text, "1");
    fs::remove_all(dir);
}

// All steps share one panel and one stored count, so their order matters: 1, 0, -2 and 3 leave it
// at 0, then 2 makes it 1 and a second 2 makes it 2.
TEST(DemoTest, OnlyItemTwoIsGranted) {
    PanelFixture f;
    for (auto [id, count] : {std::pair{1, 0}, {0, 0}, {-2, 0}, {3, 0}, {2, 1}, {2, 2}}) {
        SCOPED_TRACE(id);
        f.panel->orderSuccess(id);
        EXPECT_EQ(Settings::get().getInt("gooditme"), count);
        EXPECT_EQ(f.label->text, std::to_string(count));
    }
}

TEST(DemoTest, ButtonsForwardToTheBridge) {
    struct Case {
        const char* name;
        void (Demo::*press)();
        Lines log;
        const char* hostCall;
    };
    const std::vector<Case> cases = {
        {"more", &Demo::more, {"==more=="}, "com.game.common.KorvaMainActivity.more()"},
        {"yszc", &Demo::yszc, {"==yszc=="}, "com.game.common.KorvaMainActivity.yszc()"},
        {"exitgame", &Demo::exitgame, {}, "com.game.common.KorvaMainActivity.exitGame()"},
        {"enterGameCenter", &Demo::enterGameCenter, {}, "com.game.common.KorvaMainActivity.enterTarnelGameCenter()"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        ProcessState::reset();
        PanelFixture f;
        // Loading already called the host (getGGtype, for one); clearing lets the check demand
        // exactly one call per press.
        f.bridge.host.clearCalls();
        LogCapture log;
        ((*f.panel).*c.press)();
        EXPECT_EQ(log.lines(), c.log);
        EXPECT_EQ(f.bridge.host.calls(), Lines{c.hostCall});
    }
}

TEST(DemoTest, EveryGameCentrePressHandsTheBridgeTheSameCallback) {
    PanelFixture f;
    f.panel->enterGameCenter();
    Callback first = f.bridge.bridge->evgcsuccb;
    f.panel->enterGameCenter();
    // Two empty callbacks might also compare equal, so the first must be shown to be set.
    EXPECT_TRUE(first);
    EXPECT_EQ(f.bridge.bridge->evgcsuccb, first);
    LogCapture log;
    for (int i = 0; i < 2; ++i) {
        HostMessages::get().post("ADManager", "enterTarnelGameCenterSucccess");
        test::runFrames(1);
        // One line per message, 1 and then 2; a callback added twice by the two presses would log
        // more.
        EXPECT_EQ(log.count("获得奖励"), i + 1);
    }
}

TEST(DemoTest, TheMenuHidesAtTwoSecondsAndReturnsAtFourWhateverIsPressed) {
    PanelFixture f;  // its first frame ran at 1/60 s
    struct Step {
        float until;
        bool shown;
    };
    double start = Time::time();
    // Each limit lies 0.1 s from a switch, wider than one 0.05 s frame plus the 1/60 s the panel
    // ran before start was read.
    for (auto step : {Step{1.9f, true}, Step{2.1f, false}, Step{3.9f, false}, Step{4.1f, true}}) {
        SCOPED_TRACE(step.until);
        while (Time::time() - start < step.until) {
            test::runFrames(1, 0.05f);
            f.panel->showVideo();
            f.panel->more();
        }
        EXPECT_EQ(f.menu->activeSelf(), step.shown);
    }
}

// The label and menu are set, so the bridge is all the panel lacks; guarded logs the error that
// ends the press.
TEST(DemoTest, WithoutABridgeAPressEndsWithAnErrorAndNothingElse) {
    registerGameComponents();
    auto& host = ScriptedHost::install();
    Ref<Demo> panel;
    {
        World::Batch batch;
        auto object = World::get().create("Demo");
        panel = object->addComponent<Demo>();
        panel->goodnum = World::get().create("Count", object)->addComponent<Text>();
        panel->menu = World::get().create("Menu", object);
    }
    for (const char* button : {"showVideo", "more", "yszc", "exitgame", "enterGameCenter"}) {
        SCOPED_TRACE(button);
        LogCapture log;
        auto press = ComponentRegistry::get().find("Demo")->method(button)->bind(panel);
        World::guarded(*panel, button, [&] { press(); });
        EXPECT_TRUE(log.contains("ADManager._instance is not set"));
        EXPECT_EQ(panel->goodnum->text, "0");
        EXPECT_TRUE(host.calls().empty());
    }
}

}  // namespace
}  // namespace quiver
