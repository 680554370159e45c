/*
 * Checks the mapping from world points to screen pixels and depth, and where the current view is
 * taken from. ViewProjection is built from a View and a picture size, while View::current()
 * depends on the world's cameras and on the brain, which is brought up to date by running frames.
 */
#include "platform/render/gl/view_projection.h"

#include <gtest/gtest.h>

#include "platform/camera/camera_brain.h"
#include "platform/camera/virtual_camera.h"
#include "platform/core/world.h"
#include "platform/render/camera.h"
#include "support/recorder.h"

namespace quiver {
namespace {

// Screen y grows upwards from the bottom edge. At depth 10 and 90 degrees the view is 20 units
// high, so 400 pixels give 20 pixels per unit.
TEST(ViewProjectionTest, PointsAheadLandOnScreenWhereTheAxesSay) {
    View view;
    view.position = {0, 0, 0};
    view.rotation = Quat::identity();
    view.fieldOfView = 90;
    ViewProjection vp(view, {800, 400});
    struct Case {
        Vec3 world;
        Vec2 screen;
    };
    std::vector<Case> cases = {
        {{0, 0, 10}, {400, 200}},   // straight ahead: the centre
        {{0, 10, 10}, {400, 400}},  // 45 degrees up: the top edge
        {{0, -5, 10}, {400, 100}},  // halfway down
        {{20, 0, 10}, {800, 200}},  // +x is to the right; the view is twice as wide as high
        {{-10, 0, 10}, {200, 200}},
    };
    for (auto& c : cases) {
        auto at = vp.toScreen(c.world);
        ASSERT_TRUE(at);
        EXPECT_NEAR(at->x, c.screen.x, 0.01f) << c.world.x << "," << c.world.y;
        EXPECT_NEAR(at->y, c.screen.y, 0.01f) << c.world.x << "," << c.world.y;
    }
    // A point behind the eye has no place on the screen, so the result is empty.
    EXPECT_FALSE(vp.toScreen({0, 0, -1}));
    EXPECT_NEAR(vp.pixelsPerUnit(10), 20, 0.01f);

    // Depth: the near plane maps to -1 and the far plane to +1.
    auto ndcDepth = [&](float z) {
        // The matrix is stored by columns. With x and y at 0, only these terms of the z and w rows
        // remain, and their quotient is the depth.
        const float* m = vp.matrix().m;
        return (m[10] * z + m[14]) / (m[11] * z + m[15]);
    };
    EXPECT_NEAR(ndcDepth(view.nearPlane), -1, 1e-4f);
    EXPECT_NEAR(ndcDepth(view.farPlane), 1, 1e-3f);
}

TEST(ViewProjectionTest, TheViewComesFromTheCameraThenTheBrainThenADefault) {
    View fixed = View::current();
    EXPECT_EQ(fixed.position, View().position);

    auto rig = World::get().create("Rig");
    rig->transform().setPosition({1, 2, 3});
    rig->addComponent<VirtualCamera>();
    test::runFrames(1);
    ASSERT_TRUE(CameraBrain::get().hasView());
    EXPECT_EQ(View::current().position, (Vec3{1, 2, 3}));

    auto main = World::get().create("Main Camera");
    auto camera = main->addComponent<Camera>();
    camera->fieldOfView = 40;
    EXPECT_EQ(CameraBrain::get().output(), main) << "the camera becomes the brain's output";
    // The brain moves its output camera while a frame runs, so the camera's position is read after
    // one.
    test::runFrames(1);
    View seen = View::current();
    EXPECT_EQ(seen.position, (Vec3{1, 2, 3})) << "the brain moved the camera to the live rig";
    EXPECT_EQ(seen.fieldOfView, 40);
    EXPECT_EQ(Camera::main(), camera.get());
    main->setActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
}

}  // namespace
}  // namespace quiver
