/*
 * Runs tweens frame by frame with fixed steps and checks the scale they write, when they end and
 * whether their callbacks run. Running tweens advance in the order they were started, so on a
 * shared property the last write of a frame is the one that shows. A tween takes its start value
 * in its first update, and its callback follows its final write. Killed tweens, and those whose
 * object is gone, end without calling back.
 */
#include "platform/tween/tweens.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/core/log.h"
#include "platform/core/process_state.h"
#include "platform/core/world.h"
#include "support/recorder.h"

namespace quiver {
namespace {

using test::runFrames;

class TweensTest : public testing::Test {
protected:
    Ref<SceneObject> makeObject(const std::string& name, Vec3 scale = Vec3::one()) {
        auto o = World::get().create(name);
        o->transform().setLocalScale(scale);
        return o;
    }
    static Vec3 scaleOf(Ref<SceneObject> o) { return o->transform().localScale(); }
    // Captures the caller's variable by reference, so the variable has to outlive the tween.
    static Callback counter(int& count) {
        return Callback::closure([&count] { ++count; });
    }
};

// When wholeScale is false only to.x is used, and y and z are expected to keep their values from
// the start scale.
struct ProgressCase {
    const char* name;
    bool wholeScale;
    Vec3 from, to;
    float duration, step;
};

TEST_F(TweensTest, MovesLinearlyFromTheStartValueToTheTarget) {
    const ProgressCase cases[] = {
        {"x grows", false, {1, 2, 3}, {4, 0, 0}, 1.0f, 0.1f},
        {"x shrinks", false, {2, 5, 5}, {0.5f, 0, 0}, 0.5f, 1.0f / 60},
        {"whole scale", true, {1, 1, 1}, {3, 0, -1}, 0.4f, 0.05f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears what the previous row left behind, so that running() below counts this row's
        // tween alone.
        ProcessState::reset();
        auto o = makeObject("target", c.from);
        if (c.wholeScale) Tweens::get().scale(o, c.to, c.duration);
        else Tweens::get().scaleX(o, c.to.x, c.duration);
        Vec3 end = c.wholeScale ? c.to : Vec3{c.to.x, c.from.y, c.from.z};
        float elapsed = 0;
        while (Tweens::get().running() > 0) {
            runFrames(1, c.step);
            elapsed += c.step;
            // For the first row, three steps of 0.1 s give p = 0.3 and x = 1 + 3 * 0.3 = 1.9. The
            // clamp covers a last step that passes the duration.
            float p = std::min(elapsed / c.duration, 1.0f);
            Vec3 expected = c.from + (end - c.from) * p;
            Vec3 s = scaleOf(o);
            ASSERT_NEAR(s.x, expected.x, 1e-4f) << "at " << elapsed << " s";
            ASSERT_NEAR(s.y, expected.y, 1e-4f) << "at " << elapsed << " s";
            ASSERT_NEAR(s.z, expected.z, 1e-4f) << "at " << elapsed << " s";
            // Also guards the loop: a tween that failed to end would otherwise keep it running
            // forever.
            ASSERT_LT(elapsed, c.duration + 2 * c.step) << "never ended";
        }
        EXPECT_EQ(scaleOf(o), end) << "the last update writes the target exactly";
    }
}

// The expected count is duration divided by step, rounded up: 0.25 s at 1/30 s is 7.5 steps, so
// the tween ends in the eighth update.
struct EndCase {
    float duration, step;
    int updates;
};

TEST_F(TweensTest, EndsInTheUpdateWhereElapsedTimeReachesTheDuration) {
    // Sixty float steps of 1/60 s sum to just under 1 s; the tween must still
    // end in the sixtieth update, not the sixty-first.
    const EndCase cases[] = {{0.25f, 1.0f / 60, 15}, {0.5f, 1.0f / 60, 30}, {1.0f, 1.0f / 60, 60},
                             {1.0f, 0.1f, 10},       {0.25f, 1.0f / 30, 8}, {2.0f, 0.25f, 8}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.duration << " s at " << c.step << " s");
        ProcessState::reset();
        auto o = makeObject("target");
        int completed = 0;
        Tweens::get().scaleX(o, 7, c.duration, counter(completed));
        // Stops one update short of the end to show that the tween does not finish early either.
        runFrames(c.updates - 1, c.step);
        EXPECT_EQ(completed, 0);
        EXPECT_NE(scaleOf(o).x, 7);
        runFrames(1, c.step);
        EXPECT_EQ(completed, 1);
        EXPECT_EQ(scaleOf(o).x, 7);
        runFrames(5, c.step);
        EXPECT_EQ(completed, 1) << "the callback runs once";
        EXPECT_EQ(Tweens::get().running(), 0u);
    }
}

// Starts a tween from its every-frame step, as game components do.
class StartsTweenOnFirstUpdate : public Behaviour<StartsTweenOnFirstUpdate> {
public:
    Ref<SceneObject> target;
    bool done = false;
    void everyFrame() override {
        // Without this guard each frame would start another tween on the same property.
        if (done) return;
        done = true;
        Tweens::get().scaleX(target, 2, 1.0f);
    }
};

TEST_F(TweensTest, ATweenStartedDuringAFrameFirstAdvancesInTheNextFrame) {
    auto o = makeObject("target");
    o->addComponent<StartsTweenOnFirstUpdate>()->target = o;
    runFrames(1, 0.25f);
    // The new tween sits out the frame that created it, even though a quarter second passes there;
    // the next frame brings it to 1 + 0.25.
    EXPECT_EQ(scaleOf(o).x, 1);
    runFrames(1, 0.25f);
    EXPECT_FLOAT_EQ(scaleOf(o).x, 1.25f);
}

TEST_F(TweensTest, OverlappingTweensOnOnePropertyBothRunAndTheLaterOneShows) {
    auto o = makeObject("swarm");
    std::vector<std::string> calls;
    std::vector<float> valueAtCall;
    // Copies who, since the parameter is gone by the time the callback runs; the lists and the
    // object are locals of the test and are captured by reference.
    auto note = [&](const char* who) {
        return Callback::closure([&, who] {
            calls.push_back(who);
            valueAtCall.push_back(scaleOf(o).x);
        });
    };
    Tweens::get().scaleX(o, 3, 0.5f, note("first"));  // 1 -> 3, ends after 5 frames of 0.1 s
    runFrames(2, 0.1f);
    ASSERT_NEAR(scaleOf(o).x, 1.8f, 1e-5f);
    Tweens::get().scaleX(o, 0, 0.5f, note("second"));  // ends after 7 frames

    // The second reads its start in its first update, after the first wrote 2.2.
    const float secondFrom = 2.2f;
    // The first of these frames gives 2.2 * 0.8 = 1.76. The first tween is still running until the
    // third, but its writes are covered by the second's in the same frame.
    for (int k = 1; k <= 5; ++k) {
        runFrames(1, 0.1f);
        EXPECT_NEAR(scaleOf(o).x, secondFrom * (1 - k * 0.2f), 1e-4f) << "frame " << k << " of the second";
    }
    ASSERT_EQ(calls, (std::vector<std::string>{"first", "second"}));
    // In that frame the second tween goes on to write 2.2 * 0.4 = 0.88, so seeing 3 here means the
    // callback ran before the next tween's turn.
    EXPECT_EQ(valueAtCall[0], 3.0f) << "the first's callback comes after its final write";
    EXPECT_EQ(valueAtCall[1], 0.0f);
    EXPECT_EQ(scaleOf(o).x, 0);
    runFrames(3, 0.1f);
    EXPECT_EQ(calls.size(), 2u);
}

TEST_F(TweensTest, TheEarlierTweenShowsAgainOnceTheLaterOneHasEnded) {
    auto o = makeObject("swarm");
    int completedLong = 0, completedShort = 0;
    Tweens::get().scaleX(o, 5, 1.0f, counter(completedLong));  // 1 -> 5
    Tweens::get().scaleX(o, 0, 0.25f, counter(completedShort));
    runFrames(1, 0.25f);
    // The long tween writes 2 in this frame, then the short one writes its target over it and
    // ends.
    EXPECT_EQ(scaleOf(o).x, 0);
    EXPECT_EQ(completedShort, 1);
    runFrames(1, 0.25f);
    // Progress is computed from the tween's own start value, not from the current scale, so the 0
    // left behind has no effect: 1 + 4 * 0.5 = 3.
    EXPECT_FLOAT_EQ(scaleOf(o).x, 3);
    runFrames(2, 0.25f);
    EXPECT_EQ(scaleOf(o).x, 5);
    EXPECT_EQ(completedLong, 1);
    EXPECT_EQ(completedShort, 1);
}

class Latch : public Behaviour<Latch> {
public:
    int hits = 0;
    void release() { ++hits; }
};

TEST_F(TweensTest, EndsSilentlyWhenItsObjectOrItsCallbacksComponentIsGone) {
    LogCapture log;
    auto doomed = makeObject("doomed");
    auto kept = makeObject("kept");
    auto owner = makeObject("owner");
    auto latch = owner->addComponent<Latch>();
    int doomedCompleted = 0;
    Tweens::get().scaleX(doomed, 4, 1.0f, counter(doomedCompleted));
    // Bound to a component that is destroyed before the tween ends, so there is nothing left to
    // call at completion.
    Tweens::get().scaleX(kept, 4, 1.0f, Callback::method(latch, &Latch::release));
    runFrames(1, 0.25f);
    World::get().destroy(doomed);  // both go at the end of the next frame
    World::get().destroy(latch);
    // The surviving tween ends in the third of these frames, well after both removals, and the
    // fourth shows that nothing follows.
    runFrames(4, 0.25f);
    EXPECT_EQ(doomedCompleted, 0);
    EXPECT_EQ(scaleOf(kept).x, 4) << "the object still reaches its target";
    EXPECT_EQ(Tweens::get().running(), 0u);
    // The streamed message is evaluated only when the check fails, so front() is not reached on an
    // empty list.
    EXPECT_TRUE(log.lines().empty()) << log.lines().front();
}

TEST_F(TweensTest, AThrowingCallbackIsLoggedAndTheOthersGoOn) {
    LogCapture log;
    auto a = makeObject("a");
    auto b = makeObject("b");
    int completed = 0;
    // Started first, so its callback throws before the other tween has had its turn in the same
    // frame.
    Tweens::get().scaleX(a, 2, 0.25f, Callback::closure([] { throw std::runtime_error("boom"); }));
    Tweens::get().scaleX(b, 2, 0.25f, counter(completed));
    runFrames(1, 0.25f);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(scaleOf(b).x, 2);
    EXPECT_TRUE(log.contains("boom"));
}

TEST_F(TweensTest, CallbacksMayStartAndKillTweens) {
    auto a = makeObject("a");
    auto b = makeObject("b");
    auto c = makeObject("c");
    int completedB = 0;
    // Captured by reference and assigned after the closure is made; that works because the
    // callback first runs inside runFrames.
    TweenId tweenB = 0;
    Tweens::get().scaleX(a, 2, 0.25f, Callback::closure([&] {
                             Tweens::get().kill(tweenB);
                             Tweens::get().scaleX(c, 3, 0.5f);
                             // The list grows while it is being walked, so the walk must not hold
                             // on to references or iterators into it across a callback.
                             for (int i = 0; i < 64; ++i)
                                 Tweens::get().scaleX(a, 2, 0.5f);  // enough to reallocate the list
                         }));
    tweenB = Tweens::get().scaleX(b, 5, 0.5f, counter(completedB));
    runFrames(1, 0.25f);
    EXPECT_FALSE(Tweens::get().isRunning(tweenB));
    EXPECT_EQ(scaleOf(b).x, 1) << "killed before its turn in the walk";
    EXPECT_EQ(scaleOf(c).x, 1) << "started in this frame's update";
    runFrames(1, 0.25f);
    // Half of its 0.5 s has passed: 1 + 2 * 0.5 = 2.
    EXPECT_FLOAT_EQ(scaleOf(c).x, 2);
    runFrames(3, 0.25f);
    EXPECT_EQ(completedB, 0);
    EXPECT_EQ(scaleOf(c).x, 3);
}

TEST_F(TweensTest, KillStopsWithoutCompletingAndOnlyTouchesItsTarget) {
    auto a = makeObject("a");
    auto b = makeObject("b");
    // Shared by three callbacks; the final value of 1 is from the tween on b, which reaches its
    // full second, while the two killed ones add nothing.
    int completed = 0;
    Tweens::get().scaleX(a, 3, 1.0f, counter(completed));
    Tweens::get().scale(a, {2, 2, 2}, 1.0f, counter(completed));
    TweenId onB = Tweens::get().scaleX(b, 3, 1.0f, counter(completed));
    runFrames(2, 0.25f);
    Vec3 where = scaleOf(a);
    EXPECT_EQ(Tweens::get().killTweensOf(a), 2);
    EXPECT_TRUE(Tweens::get().isRunning(onB));
    runFrames(2, 0.25f);
    EXPECT_EQ(scaleOf(a), where);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(Tweens::get().kill(onB)) << "already ended";
}

TEST_F(TweensTest, ZeroOrNegativeDurationWritesAndCompletesInTheFirstUpdate) {
    for (float duration : {0.0f, -1.0f}) {
        SCOPED_TRACE(duration);
        ProcessState::reset();
        auto o = makeObject("target");
        int completed = 0;
        Tweens::get().scaleX(o, 6, duration, counter(completed));
        // Even with no duration nothing is written at the call itself; the write waits for the
        // update.
        EXPECT_EQ(scaleOf(o).x, 1);
        runFrames(1);
        EXPECT_EQ(scaleOf(o).x, 6);
        EXPECT_EQ(completed, 1);
        runFrames(2);
        EXPECT_EQ(completed, 1);
    }
}

TEST_F(TweensTest, ATweenOfADeadObjectIsRefusedAtOnce) {
    auto o = makeObject("gone");
    World::get().destroyImmediate(o);
    // The dead target is reported to the caller right here, not in a later update, and no tween is
    // added.
    EXPECT_THROW(Tweens::get().scaleX(o, 2, 1), DeadReferenceError);
    EXPECT_EQ(Tweens::get().running(), 0u);
}

}  // namespace
}  // namespace quiver
