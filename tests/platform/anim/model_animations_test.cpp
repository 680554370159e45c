// A model file's animations on the animator: one trigger moves every node of
// an animation, a looping one goes round, the others hold their last pose.

#include "platform/anim/model_animations.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/anim/animator.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/resources/tiny_glb.h"  // tests/platform/resources
#include "support/recorder.h"

namespace quiver {
namespace {

constexpr float kStep = 0.125f;  // exact in binary, so clip times land on keys

// For a turn of a about z, q.z is sin(a/2) and q.w is cos(a/2), so twice their atan2 gives a back:
// a quarter turn has z equal to w, atan2 gives 45 degrees, doubled 90. fabs drops the direction of
// the turn, so the tests compare sizes only.
float degreesAboutZ(Quat q) { return std::fabs(2 * std::atan2(q.z, q.w) / kDegreesToRadians); }

class ModelAnimationsTest : public testing::Test {
protected:
    void SetUp() override {
        auto file = std::make_shared<const ModelFile>(ModelFile::parse(test::tinyGlb().bytes(), "models/tiny.glb"));
        enemy = World::get().create("Enemy");
        auto rig = World::get().create("Rig", enemy);
        // Names and nesting have to spell the clip targets, "Rig/Root" and "Rig/Root/Tip", as
        // paths below the object that carries the animator.
        root = World::get().create("Root", rig);
        tip = World::get().create("Tip", root);
        // An offset that Wave must leave alone; the looping test checks that it is still there.
        tip->transform().setLocalPosition({0, 1, 0});
        animator = enemy->addComponent<Animator>();
        animator->model = ModelAnimations::of(file);
    }
    void frames(int n) { test::runFrames(n, kStep); }
    float tipTurn() const { return degreesAboutZ(tip->transform().localRotation()); }

    Ref<SceneObject> enemy, root, tip;
    Ref<Animator> animator;
};

TEST_F(ModelAnimationsTest, EachAnimatedNodeIsAClipOfTheAnimationsName) {
    const auto& clips = animator->model->clips;
    ASSERT_EQ(clips.size(), 2u);
    EXPECT_EQ(clips[0].name, "Wave");
    EXPECT_EQ(clips[0].target, "Rig/Root/Tip");
    EXPECT_TRUE(clips[0].loop);
    EXPECT_FALSE(clips[0].relative);
    EXPECT_EQ(clips[1].target, "Rig/Root");
    EXPECT_FALSE(clips[1].loop);
}

TEST_F(ModelAnimationsTest, TheStartClipLoopsFromTheFirstFrame) {
    animator->startClip = "Wave";
    frames(2);
    EXPECT_EQ(animator->currentClip(), "Wave");
    EXPECT_NEAR(tipTurn(), 45, 1e-3f);
    frames(8);  // 1.25 s: round once and a quarter on
    EXPECT_TRUE(animator->isPlaying()) << "a looping clip never finishes";
    EXPECT_NEAR(tipTurn(), 45, 1e-3f);
    EXPECT_EQ(tip->transform().localPosition(), (Vec3{0, 1, 0}));
}

TEST_F(ModelAnimationsTest, ATriggeredAnimationHoldsItsLastPose) {
    animator->startClip = "Wave";
    frames(1);
    animator->setTrigger("Drop");
    frames(3);
    EXPECT_EQ(root->transform().localPosition(), (Vec3{0, 0, 0})) << "STEP keys hold until the next";
    // The fourth frame after the trigger, at 4 * 0.125 = 0.5 s, is the first to show the dropped
    // position.
    frames(1);
    EXPECT_EQ(root->transform().localPosition(), (Vec3{0, -1, 0}));
    frames(8);
    EXPECT_FALSE(animator->isPlaying());
    EXPECT_EQ(root->transform().localPosition(), (Vec3{0, -1, 0}));
    float tipAfterWave = tipTurn();
    frames(4);
    // Exact equality is right here: nothing may write the tip's rotation any more, so not even
    // rounding can differ.
    EXPECT_EQ(tipTurn(), tipAfterWave) << "the wave stopped when the drop started";
}

TEST_F(ModelAnimationsTest, AStartClipThatIsNotThereIsTold) {
    // The capture has to be open before the frames run, because the start clip's name is looked up
    // only then.
    LogCapture log;
    animator->startClip = "Dance";
    frames(2);
    EXPECT_FALSE(animator->isPlaying());
    EXPECT_TRUE(log.contains("Animator on 'Enemy': no clip 'Dance' to start"));
}

}  // namespace
}  // namespace quiver
