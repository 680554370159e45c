// Framing a box in an area of the screen, and where points fall on it.

#include "platform/render/framing.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace quiver {
namespace {

TEST(FramingTest, APointStraightAheadIsMidScreenAndOneAtTheViewsEdgeIsAtTheEdge) {
    ViewShape shape{90, 0.5f};  // at depth 1 the view is 2 high and 1 wide
    // The empty braces put the eye at the origin, unturned, looking along +z; a point on that axis
    // lands at 0.5, 0.5 at any positive depth.
    EXPECT_EQ(screenFraction({0, 0, 5}, {}, {}, shape), (Vec2{0.5f, 0.5f}));
    // Half the view's width is 0.5 and half its height is 1, so this point lies on the right and
    // top edges: 0.5 + 0.5 = 1 on both axes.
    auto corner = screenFraction({0.5f, 1, 1}, {}, {}, shape);
    ASSERT_TRUE(corner);
    EXPECT_NEAR(corner->x, 1, 1e-5f);
    EXPECT_NEAR(corner->y, 1, 1e-5f);
    EXPECT_FALSE(screenFraction({0, 0, -1}, {}, {}, shape)) << "behind the eye";
}

TEST(FramingTest, TheBoxFillsTheAreaOnOneAxisAndSitsCentredOnTheOther) {
    struct Case {
        const char* what;
        WorldBox box;
        Quat rotation;
        ViewShape shape;
        ScreenArea area;
        bool squareOn;  // no turn about the non-filled axis: the box is centred on it to the pixel
    };
    const Case cases[] = {
        {"a wide box, straight on", {{-4, -0.5f, 10}, {4, 0.5f, 11}}, {}, {60, 0.5625f}, {0, 1, 0, 1}, true},
        {"a deep box from above",
         {{-1, 0, 0}, {1, 1.5f, 12}},
         Quat::euler(40, 0, 0),
         {55, 0.5625f},
         {0.05f, 0.95f, 0.05f, 0.83f},
         true},
        {"a tall box, sideways view",
         {{3, 0, -1}, {4, 5, 1}},
         Quat::euler(10, 90, 0),
         {55, 0.75f},
         {0.1f, 0.9f, 0.2f, 0.8f},
         false},
        {"a small box in a corner of the screen",
         {{0, 0, 0}, {0.5f, 0.5f, 0.5f}},
         Quat::euler(30, -20, 0),
         {55, 1},
         {0, 0.4f, 0, 0.3f},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Vec3 eye = framingPosition(c.box, c.rotation, c.shape, c.area);
        // The bounds start inside out, so the first corner replaces both.
        Vec2 low{1e9f, 1e9f}, high{-1e9f, -1e9f};
        // Corners are enough: with all of them in front of the eye, the rest of the box projects
        // between them.
        for (const Vec3& corner : c.box.corners()) {
            auto at = screenFraction(corner, eye, c.rotation, c.shape);
            ASSERT_TRUE(at);
            EXPECT_TRUE(c.area.contains(*at, 1e-4f)) << at->x << ", " << at->y;
            low = {std::min(low.x, at->x), std::min(low.y, at->y)};
            high = {std::max(high.x, at->x), std::max(high.y, at->y)};
        }
        // Both sides must touch. A box that met only one edge could be pushed aside or too far
        // away.
        bool fillsAcross = std::abs(low.x - c.area.left) < 1e-3f && std::abs(high.x - c.area.right) < 1e-3f;
        bool fillsUp = std::abs(low.y - c.area.bottom) < 1e-3f && std::abs(high.y - c.area.top) < 1e-3f;
        EXPECT_TRUE(fillsAcross || fillsUp) << "as near as the area allows";
        if (!c.squareOn) continue;
        if (!fillsAcross) {
            EXPECT_NEAR(low.x - c.area.left, c.area.right - high.x, 1e-3f) << "centred across";
        }
        // In the first case the box is 8 wide and 1 high and fills the width. Its height takes 1/8
        // * 0.5625 = 0.07 of the screen's, which leaves about 0.465 below and above.
        if (!fillsUp) {
            EXPECT_NEAR(low.y - c.area.bottom, c.area.top - high.y, 1e-3f) << "centred upward";
        }
    }
}

}  // namespace
}  // namespace quiver
