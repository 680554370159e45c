/*
 * Drives ADManager, which passes ad requests to a host and host results back to the game, against
 * a scripted host. Requests end in the host's call list or complete at once, while host messages
 * are posted to the object name "ADManager" and arrive when a frame runs. The table tests before
 * the countdowns reset ProcessState and build a new BridgeFixture for each case, in that order.
 * The log shows the order of results, so where a LogCapture starts decides whether startup lines
 * are among them. The countdown tests keep one bridge per test and move time by the length of the
 * frames they run.
 */
#include "host/ad_manager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "host/bridge_fixture.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/host/host_messages.h"

namespace quiver {
namespace {

using Lines = std::vector<std::string>;
using gnhw = ADManager::gnhw;

// Writes every result to the log, so one capture shows the order of logs and results.
struct LoggingReceiver : ADCallback {
    // The index is part of the line, so a test also sees that the bridge handed back the number it
    // had recorded.
    void onVideoComplete(int i) override { Log::write("receiver.onVideoComplete(" + std::to_string(i) + ")"); }
    void onVideoFailed(int i) override { Log::write("receiver.onVideoFailed(" + std::to_string(i) + ")"); }
    void onVideoClose(int i) override { Log::write("receiver.onVideoClose(" + std::to_string(i) + ")"); }
    void onVideoShow(int i) override { Log::write("receiver.onVideoShow(" + std::to_string(i) + ")"); }
};

// A callback that logs its name and how many toasts the host had shown when it ran.
Callback logged(const std::string& name, const ScriptedHost& host) {
    // The toasts are counted when the callback runs, not when it is made. The host is held by
    // reference, so the callback must not run after the host is gone.
    return Callback::closure(
        [name, &host] { Log::write("ran " + name + " after " + std::to_string(host.toasts().size()) + " toasts"); });
}

TEST(ADManagerTest, TheRegionFixesTheSettingTheHostTypeAndTheLogo) {
    struct Case {
        gnhw region;
        int hostAnswer;
        bool guoNei;
        int ggtype;
    };
    // EN ends at 3 whether the host answers 5 or 0, though the host is still asked once. CN keeps
    // the answer, 0 or 4.
    for (auto c : {Case{gnhw::EN, 5, false, 3}, Case{gnhw::EN, 0, false, 3}, Case{gnhw::CN, 0, true, 0},
                   Case{gnhw::CN, 4, true, 4}}) {
        SCOPED_TRACE("region " + std::to_string(int(c.region)) + ", host answers " + std::to_string(c.hostAnswer));
        ProcessState::reset();
        // The capture starts ahead of the fixture because the startup lines are what is checked
        // here.
        LogCapture log;
        test::BridgeFixture f(c.region, c.hostAnswer);
        EXPECT_EQ(f.bridge->isGuoNei, c.guoNei);
        EXPECT_EQ(f.bridge->ggtype, c.ggtype);
        EXPECT_EQ(log.lines(), (Lines{"===awake==", "===Start==", "==ggtype==" + std::to_string(c.ggtype)}));
        EXPECT_EQ(f.host.calls(), Lines{"activity.getGGtype()"});
        EXPECT_EQ(f.bridge->logoimg, f.logo);
        EXPECT_TRUE(f.object->keptAcrossLoads());
        EXPECT_EQ(ADManager::_instance.get(), f.bridge);
        // The logo was asked for at the first frame; 2.5 s of game time later it is gone.
        EXPECT_EQ(f.logo->activeSelf(), c.guoNei);
        // 24 frames of 0.1 s make 2.4 s, just short of the delay, and one more reaches 2.5 s. In
        // the EN cases the logo is already off after the first frame.
        test::runFrames(24, 0.1f);
        EXPECT_EQ(f.logo->activeSelf(), c.guoNei);
        test::runFrames(1, 0.1f);
        EXPECT_FALSE(f.logo->activeSelf());
    }
}

TEST(ADManagerTest, OnlyEnAndCnDecideTheSettingAndTheRegionOptionWins) {
    struct Case {
        const char* name;
        gnhw region;
        std::optional<gnhw> option;
        bool before;
        bool after;
    };
    // Where the region or option decides, the flag starts at the opposite of the expected value,
    // so a bridge that left it alone would fail. Region 7 is neither EN nor CN, so there both
    // starting values must come through unchanged.
    const std::vector<Case> cases = {
        {"EN", gnhw::EN, {}, true, false},
        {"CN", gnhw::CN, {}, false, true},
        {"another value keeps the flag", gnhw(7), {}, true, true},
        {"another value keeps the flag unset", gnhw(7), {}, false, false},
        {"option CN over EN", gnhw::EN, gnhw::CN, false, true},
        {"option EN over CN", gnhw::CN, gnhw::EN, true, false},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        ProcessState::reset();
        // The option is assigned in each case, empty ones included, so that none carries over from
        // the case before. It has to be in place before the fixture, since the bridge settles the
        // flag before its first frame.
        ADManager::regionOverride = c.option;
        test::BridgeFixture f(c.region, 1, false, [&](ADManager& b) { b.isGuoNei = c.before; });
        EXPECT_EQ(f.bridge->isGuoNei, c.after);
    }
}

TEST(ADManagerTest, AFailedHostQueryEndsTheFirstFrameBeforeTheOverrideLogAndLogo) {
    // The false leaves the first frame to the test, so the host can be told to fail before it is
    // asked. The 9 is a marker: had the frame gone on past the query, the EN region would have
    // replaced it with 3.
    test::BridgeFixture f(gnhw::EN, 1, false, [](ADManager& b) { b.ggtype = 9; });
    f.host.failOn("getGGtype", "no activity");
    LogCapture log;
    test::runFrames(1);
    EXPECT_EQ(f.bridge->ggtype, 9);
    EXPECT_FALSE(log.contains("==ggtype=="));
    EXPECT_TRUE(log.contains("no activity"));
    // An overseas bridge hides its logo in the first frame, so a logo that is still active shows
    // that this step was not reached.
    EXPECT_TRUE(f.logo->activeSelf());
    EXPECT_FALSE(f.bridge->logoimg);
}

TEST(ADManagerTest, AMissingLogoImageEndsTheFirstFrameAfterTheHostTypeWasRead) {
    // The scene is built by hand because the canvas here holds a child named "Logo", and the
    // bridge looks for one named "Image".
    auto& host = ScriptedHost::install();
    host.answer("getGGtype", 2);
    Ref<ADManager> bridge;
    Ref<SceneObject> canvas;
    {
        World::Batch batch;
        auto object = World::get().create("ADManager");
        canvas = World::get().create("Canvas", object);
        World::get().create("Logo", canvas);
        bridge = object->addComponent<ADManager>();
        bridge->Locale_area = gnhw::CN;
    }
    LogCapture log;
    test::runFrames(1);
    // 2 is the host's own answer, kept because the region is CN, so the query was finished before
    // the search for the image failed.
    EXPECT_EQ(bridge->ggtype, 2);
    EXPECT_TRUE(log.contains("'Image'"));
    EXPECT_FALSE(bridge->logoimg);
    EXPECT_TRUE(canvas->child(0)->activeSelf());
}

TEST(ADManagerTest, ALaterBridgeRemovesItselfAndLeavesTheFirstInCharge) {
    test::BridgeFixture first(gnhw::CN, 4);
    Ref<ADManager> second;
    Ref<SceneObject> secondLogo;
    LogCapture log;
    {
        World::Batch batch;
        auto object = World::get().create("ADManager");
        secondLogo = World::get().create("Image", World::get().create("Canvas", object));
        second = object->addComponent<ADManager>();
        second->Locale_area = gnhw::EN;
    }
    // The later bridge is still there until a frame runs, and it has already marked its object to
    // be kept across loads.
    EXPECT_TRUE(second->sceneObject().keptAcrossLoads());
    EXPECT_FALSE(second->isGuoNei);
    test::runFrames(1);
    // A Ref to a destroyed component tests as false, which is how the removal is seen.
    EXPECT_FALSE(second);
    EXPECT_EQ(ADManager::_instance.get(), first.bridge);
    EXPECT_EQ(first.bridge->ggtype, 4);
    EXPECT_TRUE(first.logo->activeSelf());
    // One awake line and no start line show that the later bridge stopped early. That is also why
    // the host gets no second query and the first logo is not hidden.
    EXPECT_EQ(log.lines(), Lines{"===awake=="});
    EXPECT_EQ(first.host.calls(), Lines{"activity.getGGtype()"});

    // Once the first bridge is gone, the next one takes its place.
    World::get().destroyImmediate(first.object);
    // The first bridge has to be gone before this one awakes, or this one would remove itself as
    // the second did.
    test::BridgeFixture third(gnhw::EN);
    EXPECT_EQ(ADManager::_instance.get(), third.bridge);
}

TEST(ADManagerTest, RewardRequestsCompleteAtOnce) {
    struct Case {
        const char* name;
        gnhw region;
        int hostType;
        std::function<void(test::BridgeFixture&)> act;
        Lines log;
        Lines toasts;
    };
    // One receiver serves all the cases because it keeps no state; what it writes goes to the log
    // of the running case.
    auto receiver = std::make_shared<LoggingReceiver>();
    const std::vector<Case> cases = {
        {"closure form, domestic",
         gnhw::CN,
         1,
         [](test::BridgeFixture& f) { f.bridge->showVideo(logged("action1", f.host), logged("falsecb", f.host)); },
         {"==onVideoComplete==", "ran action1 after 0 toasts"},
         {"成功获得奖励"}},
        {"closure form, overseas",
         gnhw::EN,
         1,
         [](test::BridgeFixture& f) { f.bridge->showVideo(logged("action1", f.host), Callback()); },
         {"==onVideoComplete==", "ran action1 after 0 toasts"},
         {"Reward for success"}},
        {"interface form while ggtype is 0 clears the earlier action",
         gnhw::CN,
         0,
         [&](test::BridgeFixture& f) {
             // Without the clearing, this action would run on completion and leave a "ran earlier
             // action" line in the log.
             f.bridge->action = logged("earlier action", f.host);
             f.bridge->showVideo(receiver, 5);
         },
         {"==showVideo==", "==ggtype=0=", "==onVideoComplete==", "receiver.onVideoComplete(5)"},
         {"成功获得奖励"}},
        {"interface form overseas, where ggtype is 3",
         gnhw::EN,
         0,
         [&](test::BridgeFixture& f) { f.bridge->showVideo(receiver, 5); },
         {"==showVideo==", "==onVideoComplete==", "receiver.onVideoComplete(5)"},
         {"Reward for success"}},
        {"closure form without action1 reaches the earlier receiver",
         gnhw::CN,
         1,
         [&](test::BridgeFixture& f) {
             f.bridge->showVideo(receiver, 3);
             // With no action to run, completion goes to the receiver left by the call before,
             // with its index 3. The receiver's line therefore appears twice.
             f.bridge->showVideo(Callback(), Callback());
         },
         {"==showVideo==", "==onVideoComplete==", "receiver.onVideoComplete(3)",
          "==onVideoComplete==", "receiver.onVideoComplete(3)"},
         {"成功获得奖励", "成功获得奖励"}},
        {"completion while the bridge's object is inactive",
         gnhw::CN,
         1,
         [](test::BridgeFixture& f) {
             // Completion looks the bridge's object up by name and does not find an inactive one.
             // The log then holds just the name that was looked for, and neither the action nor a
             // toast follows.
             f.object->setActive(false);
             f.bridge->showVideo(logged("action1", f.host), Callback());
         },
         {"ADManager"},
         {}},
        {"the other messages do not look for the object",
         gnhw::CN,
         1,
         [](test::BridgeFixture& f) {
             f.object->setActive(false);
             // Called directly and not posted, so the case shows the method's own behaviour on an
             // inactive object.
             f.bridge->onVideoFailed();
         },
         {"==onVideoFailed=="},
         {"暂时无广告"}},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        ProcessState::reset();
        test::BridgeFixture f(c.region, c.hostType);
        // Started after the fixture, so the log holds just what the request wrote and no startup
        // lines.
        LogCapture log;
        c.act(f);
        EXPECT_EQ(log.lines(), c.log);
        EXPECT_EQ(f.host.toasts(), c.toasts);
    }
}

TEST(ADManagerTest, HostMessagesNotifyTheReceiverRunFalsecbAndToast) {
    struct Case {
        const char* message;
        gnhw region;
        Lines log;
        const char* toast;
    };
    // The falsecb callback runs for a failed or closed video, but not for a completed or shown
    // one. "After 0 toasts" means that it ran before the toast of the same message.
    const std::vector<Case> cases = {
        {"onVideoComplete", gnhw::CN, {"==onVideoComplete==", "receiver.onVideoComplete(4)"}, "成功获得奖励"},
        {"onVideoComplete", gnhw::EN, {"==onVideoComplete==", "receiver.onVideoComplete(4)"}, "Reward for success"},
        {"onVideoFailed",
         gnhw::CN,
         {"==onVideoFailed==", "receiver.onVideoFailed(4)", "ran falsecb after 0 toasts"},
         "暂时无广告"},
        {"onVideoFailed",
         gnhw::EN,
         {"==onVideoFailed==", "receiver.onVideoFailed(4)", "ran falsecb after 0 toasts"},
         "No advertising for the time being"},
        {"onVideoClose",
         gnhw::CN,
         {"==onVideoClose==", "receiver.onVideoClose(4)", "ran falsecb after 0 toasts"},
         "未观看完整视频无法获得奖励"},
        {"onVideoClose",
         gnhw::EN,
         {"==onVideoClose==", "receiver.onVideoClose(4)", "ran falsecb after 0 toasts"},
         "No reward for not watching full video"},
        {"onVideoShow", gnhw::CN, {"==onVideoShow==", "receiver.onVideoShow(4)"}, "观看完整视频可获得奖励"},
        {"onVideoShow", gnhw::EN, {"==onVideoShow==", "receiver.onVideoShow(4)"}, "Watch the full video for a reward"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(std::string(c.message) + (c.region == gnhw::CN ? ", domestic" : ", overseas"));
        ProcessState::reset();
        test::BridgeFixture f(c.region);
        // The three fields are set directly because showVideo would complete at once and add its
        // own log lines and toast.
        f.bridge->adcallback = std::make_shared<LoggingReceiver>();
        f.bridge->ADIndex = 4;
        f.bridge->falsecb = logged("falsecb", f.host);
        LogCapture log;
        // A posted message is delivered by the next frame, so nothing can be checked before a
        // frame has run.
        HostMessages::get().post("ADManager", c.message);
        test::runFrames(1);
        EXPECT_EQ(log.lines(), c.log);
        // Recorded callbacks stay, so a repeated message runs them again.
        HostMessages::get().post("ADManager", c.message);
        test::runFrames(1);
        // Entry 1 of each expected log is the receiver's line; it appears once per message, so
        // twice after the repeat.
        EXPECT_EQ(log.count(c.log[1]), 2);
        EXPECT_EQ(f.host.toasts(), (Lines{c.toast, c.toast}));
    }
}

TEST(ADManagerTest, GameCentreAndExitCallbacksStayUntilReplaced) {
    test::BridgeFixture f(gnhw::CN);
    int centre = 0, firstExit = 0, secondExit = 0;
    auto deliver = [](const char* message) {
        HostMessages::get().post("ADManager", message);
        test::runFrames(1);
    };
    LogCapture log;
    // Before a callback is registered both messages must pass without an error: the first logs
    // nothing and the second just its own line.
    deliver("enterTarnelGameCenterSucccess");
    deliver("korvaExitGame");
    EXPECT_EQ(log.lines(), Lines{"==korvaExitGame=="});

    f.bridge->enterTarnelGameCenter(Callback::closure([&] { ++centre; }));
    f.bridge->reigstExitCb(Callback::closure([&] { ++firstExit; }));
    // A second registration replaces the first and does not add to it, so firstExit stays at 0.
    f.bridge->reigstExitCb(Callback::closure([&] { ++secondExit; }));
    // Two rounds show that a callback is kept after it has run: each of the two still in place
    // counts to 2.
    for (int i = 0; i < 2; ++i) {
        deliver("enterTarnelGameCenterSucccess");
        deliver("korvaExitGame");
    }
    EXPECT_EQ(centre, 2);
    EXPECT_EQ(firstExit, 0);
    EXPECT_EQ(secondExit, 2);
}

TEST(ADManagerTest, RequestsCallTheHostClassNamedByCalssl) {
    struct Case {
        const char* name;
        std::function<void(ADManager&)> call;
        Lines log;
        std::string hostCall;
    };
    // The host's method is spelled yszc while the bridge's is yizc. The toast text has characters
    // outside ASCII, one of them an emoji, and must reach the host unchanged.
    const std::vector<Case> cases = {
        {"yizc", [](ADManager& b) { b.yizc(); }, {"==yszc=="}, "org.example.Host.yszc()"},
        {"more", [](ADManager& b) { b.more(); }, {"==more=="}, "org.example.Host.more()"},
        {"exitGame", [](ADManager& b) { b.exitGame(); }, {}, "org.example.Host.exitGame()"},
        {"androidToast",
         [](ADManager& b) { b.androidToast("你好 🙂"); },
         {},
         "org.example.Host.androidToast(你好 🙂)"},
        {"enterTarnelGameCenter",
         [](ADManager& b) { b.enterTarnelGameCenter(Callback()); },
         {},
         "org.example.Host.enterTarnelGameCenter()"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        ProcessState::reset();
        test::BridgeFixture f(gnhw::CN);
        // The class name is read at each request, so changing it after startup is enough. The
        // startup query went out under the earlier name, and clearCalls drops it from the list.
        f.bridge->calssl = "org.example.Host";
        f.host.clearCalls();
        LogCapture log;
        c.call(*f.bridge);
        EXPECT_EQ(log.lines(), c.log);
        EXPECT_EQ(f.host.calls(), Lines{c.hostCall});
    }
}

// ---- the countdown table ----------------------------------------------------

struct Countdown {
    // Only the pointer is copied into the callbacks, so the name has to outlive them, as a string
    // literal does.
    const char* name;
    float seconds;
    // Plain is the default, so a table entry can be just a name and its seconds.
    enum Kind { Plain, Throws, AddsTwoAtZero } kind = Plain;
};

class CountdownTest : public testing::Test {
protected:
    // One bridge serves all the cases of a test, so each case starts by giving it an empty table.
    test::BridgeFixture f{gnhw::EN};
    Lines runs;

    void SetUp() override { Time::setTimeScale(0); }  // the table counts real time

    Callback make(const Countdown& c) {
        // The closure keeps its own copy of the entry, since temporaries are passed in. It also
        // holds the fixture by pointer and must not outlive it.
        return Callback::closure([this, c] {
            // Recorded before the throw, so a run that fails is counted too.
            runs.push_back(c.name);
            if (c.kind == Countdown::Throws) throw std::runtime_error(std::string(c.name) + " failed");
            if (c.kind == Countdown::AddsTwoAtZero) {
                // The added entries have the Plain kind, so this nesting of make ends after one
                // level.
                f.bridge->setTimeOut(make({"added1", 0}), 0);
                f.bridge->setTimeOut(make({"added2", 0}), 0);
            }
        });
    }
};

// A pass walks a copy of the entries but stops at the table's current size, which shrinks as
// entries expire. With a and b both due, removing a leaves size 1, so the pass ends before b at
// index 1. With a, b and c, b is still visited, but c at index 2 has to wait.
TEST_F(CountdownTest, EachPassVisitsTheSnapshotUpToTheLiveCount) {
    struct Case {
        const char* name;
        std::vector<Countdown> entries;
        Lines afterFirstPass;
        Lines afterSecondPass;
        size_t pendingAfter;
        int errors = 0;
    };
    // Each ordered comparison with this value is false, so no test against zero can find the
    // countdown finished.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const std::vector<Case> cases = {
        {"two expiring together: the second waits a pass", {{"a", 0.01f}, {"b", 0.01f}}, {"a"}, {"a", "b"}, 0},
        {"a removal leaves the snapshot's last entry for the next pass",
         {{"a", 0.01f}, {"b", 5}, {"c", 0.01f}},
         {"a"},
         {"a", "c"},
         1},
        {"zero seconds expires in the first pass", {{"a", 0}}, {"a"}, {"a"}, 0},
        {"not a number never expires", {{"a", nan}}, {}, {}, 1},
        {"a failing callback stays and runs again",
         {{"a", 0.01f, Countdown::Throws}, {"b", 0.01f}},
         {"a"},
         {"a", "a"},
         2,
         2},
        {"entries added during a pass wait for the next one",
         {{"a", 0.01f, Countdown::AddsTwoAtZero}},
         {"a"},
         {"a", "added1"},
         1},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        runs.clear();
        // Drops whatever the previous case left pending, such as the entry that never expires.
        f.bridge->times = CountdownTable();
        for (auto& e : c.entries) f.bridge->setTimeOut(make(e), e.seconds);
        LogCapture log;
        // A frame of 0.02 s is longer than the 0.01 s countdowns, so they are due in the first
        // pass.
        test::runFrames(1, 0.02f);
        EXPECT_EQ(runs, c.afterFirstPass);
        test::runFrames(1, 0.02f);
        EXPECT_EQ(runs, c.afterSecondPass);
        EXPECT_EQ(f.bridge->times.size(), c.pendingAfter);
        int errors = 0;
        // The comparison adds 1 for a line that starts with ERROR and 0 for others.
        for (auto& line : log.lines()) errors += line.rfind("ERROR", 0) == 0;
        EXPECT_EQ(errors, c.errors);
    }
}

TEST_F(CountdownTest, APendingCallbackCannotBeAddedAgain) {
    auto probe = f.object->addComponent<test::Recorder>("probe");
    // Copies of one closure count as the same callback, while two closures made apart differ even
    // when their bodies are equal.
    auto closure = Callback::closure([] {});
    struct Case {
        const char* name;
        Callback first, again;
        bool duplicate;
    };
    const std::vector<Case> cases = {
        {"the same method on the same component", Callback::method(probe, &test::Recorder::everyFrame),
         Callback::method(probe, &test::Recorder::everyFrame), true},
        {"a copy of the same closure", closure, closure, true},
        {"another method", Callback::method(probe, &test::Recorder::everyFrame),
         Callback::method(probe, &test::Recorder::afterEveryFrame), false},
        {"another closure", Callback::closure([] {}), Callback::closure([] {}), false},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        f.bridge->times = CountdownTable();
        f.bridge->setTimeOut(c.first, 1);
        // Uses up 0.25 s of the first countdown, so that a restart would show in the time left.
        test::runFrames(1, 0.25f);
        LogCapture log;
        bool stepWentOn = false;
        // A duplicate raises an error that leaves the step; guarded catches and logs it, so the
        // test can go on to its checks.
        World::guarded(*f.bridge, "everyFrame", [&] {  // as a step of the game would call it
            f.bridge->setTimeOut(c.again, 9);
            stepWentOn = true;
        });
        EXPECT_EQ(log.contains("already pending"), c.duplicate);
        EXPECT_EQ(log.contains("duplicate key"), c.duplicate);
        EXPECT_EQ(stepWentOn, !c.duplicate) << "a duplicate ends the caller's step";
        EXPECT_EQ(f.bridge->times.size(), c.duplicate ? 1u : 2u);
        // 1 s less the 0.25 s frame leaves 0.75. A refused duplicate must not restart the
        // countdown with its 9 seconds.
        EXPECT_FLOAT_EQ(*f.bridge->times.find(c.first), 0.75f);
    }
}

TEST_F(CountdownTest, CountdownsCountRealSecondsThroughAStallAtAnyTimeScale) {
    for (float scale : {0.0f, 0.5f, 1.0f, 4.0f}) {
        SCOPED_TRACE(scale);
        runs.clear();
        f.bridge->times = CountdownTable();
        // Replaces the 0 from SetUp. With a frame of 1 s, scaled time would advance by 0, 0.5, 1
        // or 4 s, but the countdowns must lose exactly 1 s.
        Time::setTimeScale(scale);
        // Kept in a variable because the callback is also the key that finds its entry in the
        // table.
        auto later = make({"later", 1.5f});
        // The longer countdown goes in first on purpose. Behind the expiring one it would be
        // skipped, since the removal shrinks the size the pass stops at, and it would still stand
        // at 1.5.
        f.bridge->setTimeOut(later, 1.5f);
        f.bridge->setTimeOut(make({"after a stall", 0.9f}), 0.9f);
        test::runFrames(1, 1.0f);  // one frame a whole second long
        EXPECT_EQ(runs, Lines{"after a stall"});
        // The whole stall is counted and not cut to a shorter step: 1.5 less 1.0 leaves 0.5.
        EXPECT_FLOAT_EQ(*f.bridge->times.find(later), 0.5f);
    }
}

}  // namespace
}  // namespace quiver
