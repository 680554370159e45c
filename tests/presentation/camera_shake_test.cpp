// The hit shake: an offset in the rig's correction at the noise stage that
// fades to nothing over the shake's seconds; a weaker kick does not cut a
// stronger shake short.

#include "presentation/camera_shake.h"

#include <gtest/gtest.h>

#include "platform/core/world.h"
#include "support/recorder.h"

namespace quiver {
namespace {

using test::runFrames;

float size(Vec3 v) { return v.length(); }

TEST(CameraShakeTest, TheOffsetShrinksToNothingByTheEnd) {
    const float amplitude = 0.1f, seconds = 0.25f, frequency = 24;
    float largestLate = 0, largestEarly = 0;
    for (float age = 0; age < seconds; age += 0.005f) {
        float s = size(CameraShake::offsetAt(amplitude, seconds, age, frequency));
        EXPECT_LE(s, amplitude * 1.25f) << age;
        (age < seconds / 3 ? largestEarly : largestLate) = std::max(age < seconds / 3 ? largestEarly : largestLate, s);
    }
    EXPECT_GT(largestEarly, amplitude / 2);
    EXPECT_LT(largestLate, largestEarly / 2);
    for (float age : {-0.1f, seconds, seconds + 1})
        EXPECT_EQ(CameraShake::offsetAt(amplitude, seconds, age, frequency), Vec3{}) << age;
}

TEST(CameraShakeTest, TheExtensionAddsTheShakeToTheCorrectionAtTheNoiseStageOnly) {
    auto shake = World::get().create("Rig")->addComponent<CameraShake>();
    auto camera = shake->object()->addComponent<VirtualCamera>();
    CameraShake::kick(0.1f, 0.5f);
    runFrames(3);
    for (auto stage : {CameraStage::Body, CameraStage::Aim, CameraStage::Noise, CameraStage::Finalize}) {
        CameraState state;
        shake->postPipelineStage(*camera, stage, state, 1.0f / 60);
        EXPECT_EQ(state.rawPosition, Vec3{}) << "the rig's own position is left to the follow";
        EXPECT_EQ(state.correction != Vec3{}, stage == CameraStage::Noise);
    }
}

TEST(CameraShakeTest, AWeakerKickLeavesAStrongerShakeGoing) {
    auto shake = World::get().create("Rig")->addComponent<CameraShake>();
    CameraShake::kick(0.2f, 1.0f);
    runFrames(6);
    CameraShake::kick(0.01f, 0.05f);
    runFrames(12);  // past the weak kick's end, within the strong one
    EXPECT_GT(size(shake->offsetNow()), 0.0f);
    CameraShake::kick(0.3f, 0.05f);
    runFrames(6);
    EXPECT_EQ(shake->offsetNow(), Vec3{}) << "a stronger kick replaces the shake, ending with it";
}

}  // namespace
}  // namespace quiver
