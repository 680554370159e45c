// The spread control past the finish line: drags widen or narrow, latches,
// the label before the clamp, and the advance after half a second.

#include "run/scaler.h"

#include <gtest/gtest.h>

#include "platform/core/float_text.h"
#include "platform/core/log.h"
#include "support/run_fixture.h"

namespace quiver {
namespace {

using test::kStep;
using test::RunFixture;
using test::runFrames;

TouchInput& input() { return Engine::get().input(); }

// The scaler sits on the swarm's own object, so the three arrows are the children it scales. The
// four factors all differ, so a final scale tells which one was applied.
struct Spread : testing::Test {
    RunFixture level{3};
    Ref<Scaler> scaler;
    LogCapture log;
    Spread() {
        scaler = level.adder->object()->addComponent<Scaler>();
        scaler->scalingFactor = 1.5f;
        scaler->childScalingFactor = 2;
        scaler->shrinkFactor = 0.5f;
        scaler->childShrinkingFactor = 0.75f;
        scaler->dragSpeed = 10;
        scaler->minX = -1;
        scaler->maxX = 1;
        scaler->scaleText = World::get().create("ScaleText")->addComponent<RichTextLabel>();
        // The scaler reacts to drags only while the swarm is stopped. One frame then runs and the
        // log is cleared, so later log checks see only what the test itself caused.
        level.adder->isStopped = true;
        runFrames(1);
        log.clear();
    }
    // Puts the first finger down, then drags it by dx in the next frame.
    void drag(float dx) {
        // Down and move need a frame each: the first gives the scaler a position to measure from,
        // the second gives it dx.
        input().fingerDown(1, {500, 500});
        runFrames(1);
        input().fingerMove(1, {500 + dx, 500});
        runFrames(1);
    }
    float scaleX(Ref<SceneObject> o) { return o->transform().localScale().x; }
};

TEST_F(Spread, ALeftDragWidensTheObjectAndEachChild) {
    drag(-100);
    EXPECT_TRUE(scaler->isEnlarge);
    EXPECT_TRUE(scaler->afterFinish);
    EXPECT_EQ(log.lines(), (std::vector<std::string>{"moving right = 1.5"}));
    runFrames(31);
    EXPECT_FLOAT_EQ(scaleX(scaler->object()), 1.5f);
    for (auto& a : level.adder->arrows) EXPECT_FLOAT_EQ(scaleX(a), 2);
    EXPECT_FALSE(scaler->isEnlarge) << "the child tweens' callback clears the latch";
}

TEST_F(Spread, TheLabelShowsTheValueBeforeTheClamp) {
    drag(-100);
    // The expected value repeats the float operations in a fixed order, because the label is
    // compared as text. Here -100 * 10 * 1.5 * 0.017453292 / 60 is about -0.436, which lies inside
    // minX..maxX and so cannot show whether the label is clamped.
    float value = 0 + kStep * (((-100 * 10.0f) * 1.5f) * 0.017453292f);
    EXPECT_LT(value, -0.01f);
    EXPECT_EQ(scaler->scaleText->text, "scale = " + floatText(value));
    // A dx of -99900 gives about -436, far below minX = -1, so a clamped label would differ. The
    // sum again starts from 0: the first drag's value is not carried over.
    input().fingerMove(1, {-99500, 500});  // the finger stays down: dx counts from 400
    runFrames(1);
    EXPECT_EQ(scaler->scaleText->text, "scale = " + floatText(0 + kStep * (((-99900 * 10.0f) * 1.5f) * 0.017453292f)))
        << "outside minX..maxX";
}

TEST_F(Spread, WideningThenNarrowingWithinAQuarterSecondTakesEffectAtOnce) {
    drag(-100);
    // The finger goes from 400 to 800, a dx of +400, while the widening is still under way.
    // Narrowing clears the opposite latch itself instead of waiting for the widening's callback.
    input().fingerMove(1, {800, 500});
    runFrames(1);
    EXPECT_FALSE(scaler->isEnlarge);
    EXPECT_TRUE(scaler->isConstrict);
    EXPECT_EQ(log.lines(), (std::vector<std::string>{"moving right = 1.5", "moving left == 0.5"}));
    runFrames(40);
    EXPECT_FALSE(scaler->isEnlarge) << "the widening's late callback finds its latch already cleared";
    EXPECT_FALSE(scaler->isConstrict);
    for (auto& a : level.adder->arrows) EXPECT_FLOAT_EQ(scaleX(a), 0.75f) << "the later tween shows";
}

TEST_F(Spread, AHeldDirectionReissuesOnlyAfterTheLatchClears) {
    drag(-100);
    for (int i = 0; i < 10; ++i) {
        // The first pass repeats x = 400, a move of zero, and the next nine step by -100 down to
        // -500. The ten frames end before the tweens do, so the latch stays set and the message is
        // logged once, by the opening drag.
        input().fingerMove(1, {400.0f - 100 * i, 500});
        runFrames(1);
    }
    EXPECT_EQ(log.count("moving right = 1.5"), 1);
}

TEST_F(Spread, TheDeadZoneStartsNothingButTheAdvanceStillBegins) {
    // With this speed the value is about 1 * 0.001 * 1.5 * 0.017453292 / 60 = 0.0000004, too small
    // to start a tween either way.
    scaler->dragSpeed = 0.001f;
    drag(1);
    EXPECT_TRUE(log.lines().empty());
    EXPECT_TRUE(scaler->afterFinish);
    float z = scaler->transform().position().z;
    // These 28 frames and the two that drag ran make the 30.
    runFrames(28);  // delay: 30 frames = 0.5 s, not yet more than 0.5
    EXPECT_EQ(scaler->transform().position().z, z);
    runFrames(2);
    EXPECT_GT(scaler->transform().position().z, z);
}

TEST_F(Spread, TheAdvanceCountsTheFrameThatSetAfterFinish) {
    drag(-100);
    // delay reaches 31 frames' time (> 0.5 s) on the 30th frame after the drag frame.
    float z0 = scaler->transform().position().z;
    // One advance step is 8 / 60, about 0.133, so the tolerance of 0.0001 would expose a single
    // frame too many or too few.
    runFrames(29);
    float z1 = scaler->transform().position().z;
    EXPECT_NEAR(z1 - z0, 8 * kStep, 1e-4f) << "one frame of advance so far";
}

TEST_F(Spread, AFingerAlreadyDownMeasuresFromTheOrigin) {
    // The touch begins while the swarm is not yet stopped, so the scaler does not take its start
    // as the point to measure from. With lastTouchPos at 0, the move to -100 gives a dx of -100.
    input().fingerDown(1, {0.0005f, 500});
    level.adder->isStopped = false;
    runFrames(1);
    level.adder->isStopped = true;
    scaler->lastTouchPos = {0, 0};
    input().fingerMove(1, {-100, 500});
    runFrames(1);
    EXPECT_TRUE(scaler->isEnlarge) << "dx is the touch's whole screen x";
}

TEST_F(Spread, AChildlessObjectTweensItselfAndKeepsItsLatch) {
    auto lone = World::get().create("Lone")->addComponent<Scaler>();
    // The first argument is the object's own target scale and the second its children's. With no
    // child there is no child tween, hence no callback to clear isEnlarge; ScaleNeg clears it
    // directly.
    lone->Scaling(2, 3);
    runFrames(40);
    EXPECT_FLOAT_EQ(lone->transform().localScale().x, 2);
    EXPECT_TRUE(lone->isEnlarge);
    lone->ScaleNeg(1, 1);
    EXPECT_FALSE(lone->isEnlarge);
}

TEST_F(Spread, BeforeTheFinishNothingHappens) {
    level.adder->isStopped = false;
    drag(-100);
    EXPECT_FALSE(scaler->afterFinish);
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(Spread, NewMethodAppendsChildrenAndNeutralLaysTheSwarmOut) {
    scaler->parent = level.adder->object();
    // Each call appends the three children without emptying the list first, so two calls leave
    // every arrow listed twice.
    scaler->newMethod();
    scaler->newMethod();
    EXPECT_EQ(scaler->arrows.size(), 6u);
    scaler->Neutral();
    EXPECT_NEAR(level.adder->arrows[0]->transform().position().x, 0.05f, 1e-6f);
}

}  // namespace
}  // namespace quiver
