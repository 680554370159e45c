/*
 * Checks one virtual camera's pipeline, in which Body places it, Aim turns it, and extensions are
 * called after each stage and may change the state for the stages that follow. The fixture hangs a
 * single camera on "rig", following "arrow" with an offset. Tests move the target, run frames and
 * compare either the raw state or the rig's transform, to which the result is written back.
 */
#include "platform/camera/virtual_camera.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/camera/camera_brain.h"
#include "platform/camera/camera_extension.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "support/recorder.h"

namespace quiver {
namespace {

using test::runFrames;

// Pins the raw x after the Body stage, as a level's side-lock does.
class PinX : public CameraExtensionBehaviour<PinX> {
public:
    float x = 1;
    void postPipelineStage(VirtualCamera&, CameraStage stage, CameraState& state, float) override {
        if (stage == CameraStage::Body) state.rawPosition.x = x;
    }
};

// Notes the stage of every call.
class StageLog : public CameraExtensionBehaviour<StageLog> {
public:
    std::vector<CameraStage> stages;
    void postPipelineStage(VirtualCamera&, CameraStage stage, CameraState&, float) override { stages.push_back(stage); }
};

// Fails at every stage, to show that an exception from one extension is contained.
class Throws : public CameraExtensionBehaviour<Throws> {
public:
    void postPipelineStage(VirtualCamera&, CameraStage, CameraState&, float) override {
        throw std::runtime_error("extension failed");
    }
};

class VirtualCameraTest : public testing::Test {
protected:
    // With an offset of (0, 3, -6) and no lookAt, the expected raw position is simply the target's
    // position plus the offset, unless a test changes damping or adds an extension.
    void SetUp() override {
        target = World::get().create("arrow");
        auto rig = World::get().create("rig");
        camera = rig->addComponent<VirtualCamera>();
        camera->follow = target;
        camera->followOffset = {0, 3, -6};
    }
    Vec3 raw() const { return camera->state().rawPosition; }

    Ref<SceneObject> target;
    Ref<VirtualCamera> camera;
};

TEST_F(VirtualCameraTest, BodyFollowsTheTargetPlusOffsetAndWritesTheRig) {
    target->transform().setPosition({2, 0, 10});
    runFrames(1);
    EXPECT_EQ(raw(), (Vec3{2, 3, 4}));
    EXPECT_EQ(camera->transform().position(), (Vec3{2, 3, 4}));

    // The follow reference is left pointing at the destroyed object, so the camera has to notice
    // that its target is dead. The second frame shows that the position does not drift.
    World::get().destroyImmediate(target);
    runFrames(2);
    EXPECT_EQ(raw(), (Vec3{2, 3, 4})) << "without a live target the rig stays where it was";
}

TEST_F(VirtualCameraTest, WithoutAFollowTargetTheRigsOwnTransformIsTheRawPosition) {
    camera->follow = {};
    camera->transform().setPosition({5, 6, 7});
    runFrames(1);
    EXPECT_EQ(raw(), (Vec3{5, 6, 7}));
    // The rig is both read and written here, so moving it by hand must win over the position left
    // by the previous frame.
    camera->transform().setPosition({-1, 0, 2});
    runFrames(1);
    EXPECT_EQ(raw(), (Vec3{-1, 0, 2}));
}

// Damping is a time per axis: after t seconds a share of 0.01^(t / damping) of the gap is left,
// and 0 means no lag. The shares multiply from frame to frame, so the result does not depend on
// how the time is divided.
TEST_F(VirtualCameraTest, DampingClosesNinetyNinePercentOfTheGapInItsSecondsPerAxis) {
    camera->followOffset = {};
    camera->damping = {1, 0, 0.5f};
    runFrames(1, 0.25f);
    EXPECT_EQ(raw(), (Vec3{0, 0, 0})) << "a fresh rig starts on its target";
    target->transform().setPosition({10, 10, 10});
    runFrames(1, 0.25f);
    // A quarter of x's one second leaves 0.01^0.25, about 0.316 of the gap, so x is near 6.84.
    EXPECT_NEAR(raw().x, 10 * (1 - std::pow(0.01f, 0.25f)), 1e-3f);
    EXPECT_EQ(raw().y, 10) << "no damping on y";
    runFrames(1, 0.25f);
    // Two frames make 0.5 s, the whole damping time of z, so 1% of 10 is left.
    EXPECT_NEAR(raw().z, 9.9f, 1e-3f);
    runFrames(2, 0.25f);
    // Four frames after the jump x has had its full second.
    EXPECT_NEAR(raw().x, 9.9f, 1e-3f);
}

TEST_F(VirtualCameraTest, ABodyExtensionPinsRawXWhileTheOtherAxesFollow) {
    auto pin = camera->sceneObject().addComponent<PinX>();
    for (float x : {-2.0f, 0.5f, 3.0f}) {
        target->transform().setPosition({x, 1, x * 4});
        runFrames(1);
        // Only x is replaced. For a target at x 3, which stands at (3, 1, 12), following gives (3,
        // 4, 6) and the pin makes it (1, 4, 6).
        EXPECT_EQ(raw(), (Vec3{1, 4, x * 4 - 6})) << "target at x " << x;
    }
    pin->setEnabled(false);
    runFrames(1);
    EXPECT_EQ(raw().x, 3) << "a disabled extension is not called";
}

TEST_F(VirtualCameraTest, ExtensionsSeeEveryStageInOrderAndAThrowEndsOnlyThatCall) {
    LogCapture log;
    // Added before StageLog, so the log also shows that a throw does not keep later extensions
    // from being called.
    camera->sceneObject().addComponent<Throws>();
    auto stages = camera->sceneObject().addComponent<StageLog>();
    runFrames(2);
    using S = CameraStage;
    EXPECT_EQ(stages->stages,
              (std::vector<S>{S::Body, S::Aim, S::Noise, S::Finalize, S::Body, S::Aim, S::Noise, S::Finalize}));
    // Two frames of four stages give one error line per failed call, eight in all.
    EXPECT_EQ(log.count("ERROR: Throws.postPipelineStage on 'rig': extension failed"), 8);
}

TEST_F(VirtualCameraTest, AimLooksAtItsTargetFromThePositionTheExtensionsLeft) {
    auto focus = World::get().create("focus");
    focus->transform().setPosition({1, 3, 8});
    camera->lookAt = focus;
    // Following alone would put the rig at (-5, 3, -6), and the pin moves it to x 1. Aiming from
    // the unpinned place would tilt the view towards +x and fail the first check.
    camera->sceneObject().addComponent<PinX>();
    target->transform().setPosition({-5, 0, 0});
    runFrames(1);
    // From (1, 3, -6) towards (1, 3, 8): straight ahead along +z.
    Vec3 forward = camera->state().finalOrientation() * Vec3{0, 0, 1};
    EXPECT_NEAR(forward.x, 0, 1e-5f);
    EXPECT_NEAR(forward.y, 0, 1e-5f);
    EXPECT_NEAR(forward.z, 1, 1e-5f);

    // From (1, 3, -6) the focus is now (3, 4, 0) away, a distance of 5, hence a forward vector of
    // (0.6, 0.8, 0). It is read from the rig this time, which shows that the orientation is
    // written there too.
    focus->transform().setPosition({1 + 3, 3 + 4, -6});
    runFrames(1);
    forward = camera->transform().forward();
    EXPECT_NEAR(forward.x, 0.6f, 1e-5f);
    EXPECT_NEAR(forward.y, 0.8f, 1e-5f);
    EXPECT_NEAR(forward.z, 0, 1e-5f);
}

}  // namespace
}  // namespace quiver
