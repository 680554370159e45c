// Where world points show on the screen, and boxes kept inside an area.

#include "presentation/screen_view.h"

#include <gtest/gtest.h>

#include <string>

namespace quiver {
namespace {

TEST(ScreenViewTest, PointsProjectAsTheRendererDrawsThem) {
    // Looking down +z from the origin at a 90-degree field on a square screen: depth d spans [-d, d] both ways.
    ScreenView view{{0, 0, 0}, Quat::identity(), 90, {1000, 1000}};
    struct Case {
        const char* name;
        Vec3 world;
        Vec2 expected;
    };
    const Case cases[] = {
        {"straight ahead", {0, 0, 4}, {500, 500}},    {"right edge", {4, 0, 4}, {1000, 500}},
        {"upper left corner", {-2, 2, 2}, {0, 1000}}, {"half way down", {0, -1, 2}, {500, 250}},
        {"outside the view", {8, 0, 4}, {1500, 500}},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto at = projectToScreen(view, c.world);
        ASSERT_TRUE(at);
        EXPECT_NEAR(at->x, c.expected.x, 1e-3f);
        EXPECT_NEAR(at->y, c.expected.y, 1e-3f);
    }
    EXPECT_FALSE(projectToScreen(view, {0, 0, 0})) << "on the camera";
    EXPECT_FALSE(projectToScreen(view, {0, 0, -3})) << "behind it";

    view.position = {0, 10, 0};
    view.rotation = Quat::euler(90, 0, 0);  // looking straight down: +z of the world is up the screen
    auto below = projectToScreen(view, {0, 0, 5});
    ASSERT_TRUE(below);
    EXPECT_NEAR(below->y, 750, 1e-2f);
}

TEST(ScreenViewTest, ABoxIsMovedInsideTheAreaNeverResized) {
    const Rect area{0, 0, 100, 200};
    struct Case {
        const char* name;
        Rect box;
        Rect expected;
    };
    const Case cases[] = {
        {"inside stays", {10, 10, 20, 20}, {10, 10, 20, 20}},
        {"past the left", {-15, 50, 20, 20}, {0, 50, 20, 20}},
        {"past the top right", {95, 190, 20, 20}, {80, 180, 20, 20}},
        {"below", {40, -300, 20, 20}, {40, 0, 20, 20}},
        {"wider than the area", {-50, 10, 140, 20}, {-20, 10, 140, 20}},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(keptInside(c.box, area), c.expected);
    }
}

}  // namespace
}  // namespace quiver
