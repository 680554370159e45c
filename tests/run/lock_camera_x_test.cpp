/*
 * Checks that the extension overrides the sideways position a virtual camera takes from its
 * target, first through whole frames and then by calling its stage hook directly.
 */
#include "run/lock_camera_x.h"

#include <gtest/gtest.h>

#include "platform/camera/camera_brain.h"
#include "platform/core/world.h"
#include "support/recorder.h"

namespace quiver {
namespace {

TEST(LockCameraXTest, PinsRawXAtTheBodyStageOnlyWhileEnabled) {
    auto& w = World::get();
    auto target = w.create("target");
    target->transform().setPosition({3, 0, 0});
    auto cam = w.create("cam")->addComponent<VirtualCamera>();
    cam->follow = target;
    auto lock = cam->object()->addComponent<LockCameraX>();
    EXPECT_EQ(lock->m_XPosition, 1);
    test::runFrames(1);
    // The target stands at x 3, so 1 can only come from the lock.
    EXPECT_EQ(cam->state().rawPosition.x, 1);

    lock->setEnabled(false);
    test::runFrames(1);
    EXPECT_EQ(cam->state().rawPosition.x, 3) << "a disabled extension lets the camera follow sideways";

    CameraState state;
    state.rawPosition = {5, 5, 5};
    // Enabled again, so that an unchanged 5 is due to the stage and not to a disabled lock.
    lock->setEnabled(true);
    for (auto stage : {CameraStage::Aim, CameraStage::Noise, CameraStage::Finalize}) {
        lock->postPipelineStage(*cam, stage, state, 0);
        EXPECT_EQ(state.rawPosition.x, 5);
    }
}

}  // namespace
}  // namespace quiver
