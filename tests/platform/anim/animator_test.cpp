// Animator triggers: a clip runs in scaled time and ends on its last key;
// unknown and repeated triggers change nothing; relative clips on a child.

#include "platform/anim/animator.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/core/world.h"
#include "support/recorder.h"

namespace quiver {
namespace {

constexpr float kStep = 0.125f;  // exact in binary, so clip times land on keys

// The absolute dot product of two unit quaternions is 1 when they stand for the same rotation.
// Taking the absolute value lets q and -q match.
float rotationMatch(Quat a, Quat b) { return std::fabs(a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w); }

class AnimatorTest : public testing::Test {
protected:
    void SetUp() override {
        enemy = World::get().create("enemy");
        // The start differs from the positions in the clip's keys, so an object left alone cannot
        // be mistaken for one the clip has moved.
        enemy->transform().setLocalPosition(start);
        animator = enemy->addComponent<Animator>();
        // An absolute clip on the animator's own object: it lasts 0.5 s, which is four frames of
        // kStep, and its keys replace the local position rather than adding to it.
        animator->clips = {
            {"Fall", {Keyframe::euler(0, {0, 0, 0}, {0, 0, 0}), Keyframe::euler(0.5f, {0, -1, 0}, {90, 0, 0})}}};
    }
    void frames(int n) { test::runFrames(n, kStep); }
    Vec3 position() const { return enemy->transform().localPosition(); }
    float xTurnMatches(float degrees) const {
        return rotationMatch(enemy->transform().localRotation(), Quat::euler(degrees, 0, 0));
    }

    const Vec3 start{3, 0, 7};
    Ref<SceneObject> enemy;
    Ref<Animator> animator;
};

// A joint a model keys but does not move: its pose is written on the first frame, then left alone, and the clip
// still plays (looping) or finishes on time (not looping).
TEST_F(AnimatorTest, AClipOfOnePoseWritesItOnceAndKeepsItsTiming) {
    for (bool loop : {true, false}) {
        SCOPED_TRACE(loop ? "looping" : "once");
        Keyframe pose = Keyframe::euler(0, {0, 1, 0}, {0, 90, 0});
        Keyframe end = pose;
        end.time = 0.5f;
        animator->clips = {{"Idle", {pose, end}, {}, false, loop}};
        animator->play("Idle");
        frames(1);
        EXPECT_EQ(position(), (Vec3{0, 1, 0}));
        EXPECT_EQ(enemy->transform().localRotation(), pose.rotation) << "the key itself";
        // Moving the object away after the first frame makes a second write visible: it would pull
        // the object back to (0, 1, 0).
        enemy->transform().setLocalPosition(start);
        frames(2);
        EXPECT_EQ(position(), start) << "written once";
        // Three frames make 0.375 s, still inside the 0.5 s clip. Two more reach 0.625 s, past the
        // end, where looping alone decides whether it still plays.
        EXPECT_TRUE(animator->isPlaying());
        frames(2);
        EXPECT_EQ(animator->isPlaying(), loop);
    }
}

TEST_F(AnimatorTest, TriggerRunsTheClipAndEndsOnItsLastKey) {
    frames(2);
    EXPECT_EQ(position(), start) << "nothing moves before the trigger";

    animator->setTrigger("Fall");
    EXPECT_TRUE(animator->isPlaying());
    // The first frame after the trigger already advances the clip, so two frames reach 0.25 s,
    // halfway: one half of the drop and 45 of the 90 degrees.
    frames(2);
    EXPECT_NEAR(position().y, -0.5f, 1e-5f);
    EXPECT_NEAR(xTurnMatches(45), 1, 1e-5f);
    frames(2);
    EXPECT_FALSE(animator->isPlaying());
    // The name of the finished clip is kept.
    EXPECT_EQ(animator->currentClip(), "Fall");
    EXPECT_NEAR(position().y, -1, 1e-6f);
    EXPECT_NEAR(xTurnMatches(90), 1, 1e-6f);

    enemy->transform().setLocalPosition({0, 5, 0});
    frames(3);
    EXPECT_EQ(position(), (Vec3{0, 5, 0})) << "a finished clip writes no more";
}

TEST_F(AnimatorTest, ATriggerWithoutAClipIsIgnoredSilently) {
    LogCapture log;
    animator->setTrigger("Jump");
    frames(4);
    EXPECT_FALSE(animator->isPlaying());
    EXPECT_EQ(animator->currentClip(), "");
    EXPECT_EQ(position(), start);
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(AnimatorTest, RepeatingTheTriggerDoesNotRestartTheClipButPlayDoes) {
    animator->setTrigger("Fall");
    frames(2);
    // Sent at 0.25 s. A restart would leave the clip halfway after the next two frames and still
    // playing; without one it reaches 0.5 s and ends.
    animator->setTrigger("Fall");
    frames(2);
    EXPECT_FALSE(animator->isPlaying()) << "the second trigger must not have restarted the fall";
    animator->setTrigger("Fall");
    EXPECT_FALSE(animator->isPlaying()) << "nor may a trigger after the end";

    // Unlike the trigger, play starts the finished clip again from zero. One frame is 0.125 s, a
    // quarter of the clip, so y is -0.25.
    animator->play("Fall");
    frames(1);
    EXPECT_TRUE(animator->isPlaying());
    EXPECT_NEAR(position().y, -0.25f, 1e-5f);
}

TEST_F(AnimatorTest, TheClipRunsInScaledTime) {
    Time::setTimeScale(0.5f);
    animator->setTrigger("Fall");
    // Four frames are 0.5 s of real time but 0.25 s at half scale, so the clip stands halfway
    // instead of having ended.
    frames(4);
    EXPECT_TRUE(animator->isPlaying());
    EXPECT_NEAR(position().y, -0.5f, 1e-5f);
}

TEST_F(AnimatorTest, ARelativeClipMovesAChildFromWhereverItStands) {
    auto model = World::get().create("Model", enemy);
    model->transform().setLocalPosition({0, 1, 0});
    model->transform().setLocalRotation(Quat::euler(0, 90, 0));
    // The last two values name the child to move and make the keys relative: they are applied on
    // top of the pose the child has when the clip starts.
    AnimationClip fall{"Fall",
                       {Keyframe::euler(0, {}, {}), Keyframe::euler(0.25f, {0, 0, 2}, {90, 0, 0})},
                       "Model",
                       true};
    animator->clips = {fall};
    animator->setTrigger("Fall");
    frames(2);

    // Two units along the model's own forward, which the yaw turned to +x.
    EXPECT_NEAR(distance(model->transform().localPosition(), Vec3{2, 1, 0}), 0, 1e-5f);
    // The key's rotation is multiplied on the right of the child's own, so the 90 degree pitch
    // happens in the already turned frame. Swapping the factors gives another rotation.
    EXPECT_NEAR(rotationMatch(model->transform().localRotation(), Quat::euler(0, 90, 0) * Quat::euler(90, 0, 0)), 1,
                1e-5f);
    EXPECT_EQ(position(), start) << "the animator's own object stays put";
}

TEST_F(AnimatorTest, AnimatorsSharingAModelsClipEachTakeThePoseOfTheirOwnTime) {
    auto shared = std::make_shared<ModelAnimations>();
    shared->clips = {{"Idle",
                      {Keyframe::euler(0, {0, 0, 0}, {0, 0, 0}), Keyframe::euler(0.5f, {0, 1, 0}, {0, 90, 0}),
                       Keyframe::euler(1, {0, 0, 0}, {0, 0, 0})},
                      "",
                      true,
                      true}};
    struct Dancer {
        const char* what;
        Vec3 at;
        int startsAfterFrames;
    };
    // The first two share a clip time but stand in different places, while the third lags by one
    // frame. A pose shared between animators without regard to place or time would fail for one of
    // them.
    const Dancer dancers[] = {{"first", {0, 0, 0}, 0}, {"in step, elsewhere", {5, 0, 0}, 0}, {"a frame behind", {}, 1}};
    std::vector<Ref<SceneObject>> objects;
    for (const Dancer& d : dancers) {
        objects.push_back(World::get().create(d.what));
        objects.back()->transform().setLocalPosition(d.at);
        objects.back()->addComponent<Animator>()->model = shared;
    }
    for (int frame = 0; frame < 4; ++frame) {
        // Starting before the frame runs makes that frame count. After the loop the first two are
        // at 0.5 s with an offset of one unit in y, and the late one is at 0.375 s with 0.75.
        for (size_t i = 0; i < objects.size(); ++i)
            if (dancers[i].startsAfterFrames == frame) objects[i]->getComponent<Animator>()->play("Idle");
        frames(1);
    }
    for (size_t i = 0; i < objects.size(); ++i) {
        SCOPED_TRACE(dancers[i].what);
        Keyframe pose = shared->clips[0].sample(kStep * float(4 - dancers[i].startsAfterFrames));
        EXPECT_EQ(objects[i]->transform().localPosition(), dancers[i].at + pose.position) << "from its own place";
        EXPECT_EQ(objects[i]->transform().localRotation(), pose.rotation.normalized());
    }
}

TEST_F(AnimatorTest, AClipWhoseTargetIsMissingIsReportedAndNotPlayed) {
    // The fixture's enemy has no child called "Model", so the target cannot be resolved.
    animator->clips[0].target = "Model";
    LogCapture log;
    animator->setTrigger("Fall");
    // Checked without running a frame: the missing target is found and logged when the trigger is
    // set.
    EXPECT_FALSE(animator->isPlaying());
    EXPECT_TRUE(log.contains("clip 'Fall' moves 'Model', which is not there"));
}

}  // namespace
}  // namespace quiver
