// The runner: forward motion from the first touch, steering by the first
// touch's drags within its bounds, pinning after the finish line.

#include "run/player_arrow.h"

#include <gtest/gtest.h>

#include "support/run_fixture.h"

namespace quiver {
namespace {

using test::kStep;
using test::RunFixture;
using test::runFrames;

TouchInput& input() { return Engine::get().input(); }

// Each test gets a fresh level. It is declared before the reference to its runner, because members
// are initialized in that order.
struct Runner : testing::Test {
    RunFixture level{3};
    PlayerArrow& runner = *level.runner;
    Vec3 at() const { return level.runner->transform().position(); }
};

TEST_F(Runner, NoTouchNoMotion) {
    runFrames(30);
    EXPECT_EQ(at(), (Vec3{0, 0, 0}));
    EXPECT_FALSE(runner.once);
}

TEST_F(Runner, AHeldFingerStartsForwardMotionFromTheNextFrameAndNeverSteers) {
    input().fingerDown(1, {500, 800});
    runFrames(1);
    EXPECT_TRUE(runner.once);
    EXPECT_EQ(at().z, 0) << "motion starts the frame after the first touch";
    // Sixty steps make one second. The touch frame before them added nothing, so z is 8 and not a
    // step more.
    runFrames(60);
    EXPECT_NEAR(at().z, 8.0f, 1e-3f) << "8 units a second";
    EXPECT_EQ(at().x, 0);
    EXPECT_EQ(runner.lastTouchPos, (Vec2{500, 800}));
}

// The expected values repeat the multiplication in the same order because the comparison is exact
// and floats round differently when regrouped. A drag of 30 gives about 0.035 units; one of 100000
// would give about 116 and is cut to 2.
TEST_F(Runner, DragsSteerByTheProductInOrderAndClampAtBothBounds) {
    struct Case {
        float dx;
        float expectedX;
    };
    runner.dragSpeed = 2;
    const Case cases[] = {
        {30, 0 + kStep * (((30 * 2.0f) * 2) * 0.017453292f)},
        {-30, 0 + kStep * (((-30 * 2.0f) * 2) * 0.017453292f)},
        {100000, 2},   // maxX
        {-100000, -2}  // minX
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.dx);
        level.runner->transform().setPosition({0, 0, 0});
        input().fingerDown(1, {500, 800});
        runFrames(1);
        // The touch frame has just set this flag, so it has to be cleared after that frame and not
        // before.
        runner.once = false;  // keep z still so only steering shows
        input().fingerMove(1, {500 + c.dx, 800});
        runFrames(1);
        EXPECT_EQ(at().x, c.expectedX);
        EXPECT_EQ(runner.lastTouchPos.x, 500 + c.dx);
        // The finger is lifted and two frames pass, so the next case begins with a new touch and
        // not with a jump from this one's position.
        input().fingerUp(1, {500 + c.dx, 800});
        runFrames(2);
    }
}

TEST_F(Runner, OnlyTheFirstTouchSteers) {
    input().fingerDown(1, {500, 800});
    runFrames(1);
    input().fingerDown(2, {100, 100});
    runFrames(1);
    // The second finger moves 800 across, far enough to show in x if it were read.
    input().fingerMove(2, {900, 100});
    runFrames(1);
    EXPECT_EQ(at().x, 0);
}

TEST_F(Runner, AfterTheFinishTheRunnerIsPinnedToXZeroAndTouchesAreNotRead) {
    // Starting away from zero in x and y shows that only x is pinned.
    level.runner->transform().setPosition({1.5f, 0.5f, 10});
    level.adder->isStopped = true;
    // Set by hand, since touches are not read after the finish. Both frames therefore move the
    // runner, by 2 * 8 / 60 or about 0.267.
    runner.once = true;
    input().fingerDown(1, {500, 800});
    runFrames(1);
    input().fingerMove(1, {900, 800});
    runFrames(1);
    EXPECT_EQ(at().x, 0);
    EXPECT_EQ(at().y, 0.5f);
    EXPECT_NEAR(at().z, 10 + 2 * 8 * kStep, 1e-4f) << "forward motion goes on";
    EXPECT_EQ(runner.lastTouchPos, (Vec2{0, 0})) << "touches were never read";
}

TEST_F(Runner, ADisabledRunnerNeitherMovesNorSteers) {
    // Forward motion is already switched on, so only the disabled state can be what holds the
    // runner still.
    runner.once = true;
    runner.setEnabled(false);
    input().fingerDown(1, {500, 800});
    runFrames(10);
    EXPECT_EQ(at(), (Vec3{0, 0, 0}));
}

}  // namespace
}  // namespace quiver
