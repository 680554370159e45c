// Scheduled calls and timed routines run in scaled time and die with their owner.

#include "platform/core/scheduler.h"

#include <gtest/gtest.h>

#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/engine/engine.h"
#include "support/recorder.h"

namespace quiver {
namespace {

using test::runFrames;

class Owner : public Behaviour<Owner> {};

struct Clocked : testing::Test {
    // googletest builds a new fixture for each test, so the owner and the event list start fresh
    // every time.
    Ref<Owner> owner = World::get().create("owner")->addComponent<Owner>();
    std::vector<std::string> events;
    // Frame count at which each event happened.
    void note(const std::string& what) {
        // The frame count is read when the step runs, not when it is scheduled, so the text
        // records the moment of execution.
        events.push_back(what + "@" + std::to_string(Engine::get().time().frameCount));
    }
};

TEST_F(Clocked, RoutineStepsRunUpToTheFirstWaitAtOnceThenWhenDue) {
    owner->startRoutine(
        Routine().then([&] { note("start"); }).wait(0.1f).then([&] { note("after 0.1"); }).nextFrame().then([&] {
            note("next frame");
        }));
    // Frame 0 means the first step ran inside startRoutine, before a frame had passed.
    EXPECT_EQ(events, (std::vector<std::string>{"start@0"}));
    runFrames(8);
    // 1/60 s steps: 0.1 s has passed in frame 6 (within float accumulation) or 7.
    ASSERT_EQ(events.size(), 3u);
    EXPECT_TRUE(events[1] == "after 0.1@6" || events[1] == "after 0.1@7") << events[1];
    // Takes the number behind the '@', so the next check holds for either frame: 6 expects 7, 7
    // expects 8.
    int afterFrame = std::stoi(events[1].substr(events[1].find('@') + 1));
    EXPECT_EQ(events[2], "next frame@" + std::to_string(afterFrame + 1));
}

TEST_F(Clocked, TimeScaleStretchesWaits) {
    Engine::get().time().timeScale = 0.5f;
    owner->invoke(0.5f, [&] { note("due"); });
    // 59 frames of 1/60 s at half speed make about 0.492 s, just short of the delay.
    runFrames(59);
    EXPECT_TRUE(events.empty()) << "0.5 s of scaled time needs 60 frames at half speed";
    // Two frames rather than one, 61 in all or about 0.508 s, so a rounding error in the summed
    // time cannot decide the result.
    runFrames(2);
    EXPECT_EQ(events.size(), 1u);
}

TEST_F(Clocked, ZeroTimeScaleFreezesScheduledWork) {
    Engine::get().time().timeScale = 0;
    owner->invoke(0.01f, [&] { note("due"); });
    runFrames(100);
    EXPECT_TRUE(events.empty());
}

TEST_F(Clocked, CallsAndRoutinesDieWithTheirOwner) {
    owner->invoke(0.05f, [&] { note("call"); });
    owner->startRoutine(Routine().wait(0.05f).then([&] { note("routine"); }));
    // Both delays need about three frames, so the call and the routine are still pending when the
    // owner goes.
    World::get().destroy(owner);
    runFrames(10);
    EXPECT_TRUE(events.empty());
}

TEST_F(Clocked, StopAllRoutinesLeavesCallsAlone) {
    owner->invoke(0.05f, [&] { note("call"); });
    owner->startRoutine(Routine().wait(0.05f).then([&] { note("routine"); }));
    owner->stopAllRoutines();
    runFrames(10);
    ASSERT_EQ(events.size(), 1u);
    // Only the name is compared, because rounding decides in which frame 0.05 s is reached.
    EXPECT_EQ(events[0].substr(0, 4), "call");
}

TEST_F(Clocked, DueCallsRunInDueOrderThenScheduleOrder) {
    owner->invoke(0.2f, [&] { events.push_back("late"); });
    owner->invoke(0.1f, [&] { events.push_back("early-1"); });
    owner->invoke(0.1f, [&] { events.push_back("early-2"); });
    // One long step makes the three calls due in the same frame. It stays below the clamp of 1/3
    // s, so it counts in full; "late" was scheduled first and must still come last.
    Engine::get().frame(0.3f);
    EXPECT_EQ(events, (std::vector<std::string>{"early-1", "early-2", "late"}));
}

TEST_F(Clocked, AThrowingStepIsLoggedAndTheRestGoesOn) {
    LogCapture log;
    owner->invoke(0, [] { throw std::runtime_error("bad call"); });
    // Due in the same frame as the throwing call and scheduled after it, so it runs only if the
    // exception is caught per call.
    owner->invoke(0, [&] { events.push_back("second"); });
    runFrames(1);
    EXPECT_TRUE(log.contains("bad call"));
    EXPECT_EQ(events, (std::vector<std::string>{"second"}));
}

}  // namespace
}  // namespace quiver
