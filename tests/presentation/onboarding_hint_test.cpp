// The onboarding hints: the steering hint shows until the first touch and
// stays gone; the spreading hint shows from the finish line until the first
// swipe there.

#include "presentation/onboarding_hint.h"

#include <gtest/gtest.h>

#include "run/scaler.h"
#include "support/run_fixture.h"

namespace quiver {
namespace {

using test::runFrames;

TouchInput& input() { return Engine::get().input(); }

// The fixture wires its own Scaler onto the object that carries the Adder, so a test can end the
// run and swipe without building a whole scene.
struct OnboardingHintTest : testing::Test {
    test::RunFixture level{3, false};
    Ref<Scaler> spread;

    void SetUp() override {
        World::Batch batch;
        spread = level.adder->object()->addComponent<Scaler>();
        spread->scaleText = World::get().create("ScaleText")->addComponent<RichTextLabel>();
        spread->dragSpeed = 1;
        spread->minX = -1;
        spread->maxX = 1;
    }
    // Returns the bubble, not the object that carries the component, because the tests judge a
    // hint by whether its bubble is active.
    static Ref<SceneObject> hint(OnboardingHint::Shows shows) {
        World::Batch batch;
        auto o = World::get().create("Hint");
        auto h = o->addComponent<OnboardingHint>();
        h->shows = shows;
        h->bubble = World::get().create("Bubble", o);
        return h->bubble;
    }
};

TEST_F(OnboardingHintTest, TheSteeringHintGoesAtTheFirstTouchAndStaysGone) {
    auto bubble = hint(OnboardingHint::Shows::UntilFirstTouch);
    EXPECT_TRUE(bubble->activeSelf()) << "shown from the start";
    runFrames(30);
    EXPECT_TRUE(bubble->activeSelf()) << "until a finger comes";
    // Only one frame runs between the touch and the check, so a hint that hides a frame late
    // fails.
    input().fingerDown(1, {500, 800});
    runFrames(1);
    EXPECT_FALSE(bubble->activeSelf()) << "gone in the frame of the first touch";
    input().fingerUp(1, {500, 800});
    runFrames(30);
    EXPECT_FALSE(bubble->activeSelf()) << "and stays gone once the finger is up";
}

TEST_F(OnboardingHintTest, TheSpreadingHintShowsFromTheFinishUntilTheFirstSwipeThere) {
    auto bubble = hint(OnboardingHint::Shows::AtFinishUntilFirstSwipe);
    EXPECT_FALSE(bubble->activeSelf()) << "hidden on the track";
    // A press and a 40 pixel drag before the finish: a hint that counted this as its swipe would
    // never show later.
    input().fingerDown(1, {500, 800});
    input().fingerMove(1, {540, 800});
    runFrames(5);
    EXPECT_FALSE(bubble->activeSelf()) << "steering is not spreading";
    input().fingerUp(1, {540, 800});
    // The flag is set by hand, which spares the test from playing a run up to the finish.
    level.adder->isStopped = true;  // the swarm is over the finish line
    runFrames(2);
    EXPECT_TRUE(bubble->activeSelf());
    input().fingerDown(1, {500, 800});
    runFrames(30);
    EXPECT_TRUE(bubble->activeSelf()) << "a finger held still is no swipe";
    input().fingerMove(1, {420, 800});
    runFrames(2);
    // An assertion, because the bubble's going proves something only if the Scaler itself has
    // entered its after-finish state.
    ASSERT_TRUE(spread->afterFinish);
    EXPECT_FALSE(bubble->activeSelf()) << "gone at the first swipe";
    input().fingerUp(1, {420, 800});
    runFrames(10);
    EXPECT_FALSE(bubble->activeSelf());
}

}  // namespace
}  // namespace quiver
