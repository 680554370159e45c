/*
 * Checks how interface quads are grouped into draws and how screen and texel rectangles are cut
 * for sliced and filled images. UiDrawList keeps the quads in the order added, and a draw is a run
 * of them given by firstQuad and quadCount.
 */
#include "platform/render/gl/ui_draw_list.h"

#include <gtest/gtest.h>

namespace quiver {
namespace {

// The runs are quads 0-1, 2-3, 4 and 5, so the last draw starts at quad 5 although its texture was
// used before.
TEST(UiDrawListTest, ConsecutiveQuadsOfOneTextureShareADraw) {
    Texture a{1, 8, 8, "a.png"}, b{2, 8, 8, "b.png"};
    UiDrawList list;
    list.add({&a, false}, {});
    list.add({&a, false}, {});
    list.add({nullptr, true}, {});
    list.add({nullptr, true}, {});
    list.add({&b, false}, {});
    list.add({&a, false}, {});  // painter's order keeps it apart from the first two
    ASSERT_EQ(list.draws().size(), 4u);
    EXPECT_EQ(list.draws()[0].quadCount, 2u);
    EXPECT_EQ(list.draws()[1].firstQuad, 2u);
    EXPECT_TRUE(list.draws()[1].texture.glyphAtlas);
    EXPECT_EQ(list.draws()[3].firstQuad, 5u);
    EXPECT_EQ(list.quads().size(), 6u);
}

// Border widths are texels times pixelsPerTexel, so 5 becomes 10 at a factor of 2. In the last
// case the sides need 5 + 7 = 12 of 6 pixels and are halved to 2.5 and 3.5, leaving two columns by
// three rows. The texels of the corners stay the same.
TEST(UiDrawListTest, SlicedCornersKeepTheirSizeAndShrinkTogetherWhenTooSmall) {
    const Rect texels{0, 0, 30, 30};
    const SliceBorder border{5, 6, 7, 8};
    struct Case {
        Rect screen;
        float pixelsPerTexel;
        float left, bottom, right, top;  // expected screen widths of the borders
        size_t quads;
    };
    std::vector<Case> cases = {
        {{100, 50, 200, 100}, 1, 5, 6, 7, 8, 9},
        {{100, 50, 200, 100}, 2, 10, 12, 14, 16, 9},
        {{0, 0, 6, 100}, 1, 2.5f, 6, 3.5f, 8, 6},  // narrower than both side borders: no middle column
    };
    for (auto& c : cases) {
        auto quads = slicedQuads(c.screen, texels, border, c.pixelsPerTexel, {1, 1, 1, 1});
        ASSERT_EQ(quads.size(), c.quads) << c.screen.width;
        const UiQuad& lowerLeft = quads.front();
        const UiQuad& upperRight = quads.back();
        EXPECT_FLOAT_EQ(lowerLeft.screen.x, c.screen.x);
        EXPECT_FLOAT_EQ(lowerLeft.screen.width, c.left);
        EXPECT_FLOAT_EQ(lowerLeft.screen.height, c.bottom);
        EXPECT_FLOAT_EQ(upperRight.screen.width, c.right);
        EXPECT_FLOAT_EQ(upperRight.screen.height, c.top);
        EXPECT_FLOAT_EQ(upperRight.screen.xMax(), c.screen.xMax());
        EXPECT_FLOAT_EQ(upperRight.screen.yMax(), c.screen.yMax());
        EXPECT_EQ(lowerLeft.texels, (Rect{0, 0, 5, 6}));
        EXPECT_EQ(upperRight.texels, (Rect{23, 22, 7, 8}));
        // The areas add up to the whole rectangle only if the quads neither overlap nor leave
        // gaps.
        float area = 0;
        for (auto& q : quads) area += q.screen.width * q.screen.height;
        EXPECT_NEAR(area, c.screen.width * c.screen.height, 0.01f);
    }
}

// Filling 50 of 200 pixels shows 10 of 40 texels. From the right the fill starts 150 / 200 of the
// way in, at texel 10 + 30 = 40.
TEST(UiDrawListTest, AFilledImageShowsTheSameFractionOfItsSprite) {
    const Rect screen{100, 0, 200, 50}, texels{10, 20, 40, 8};
    auto fromLeft = filledQuad(screen, {100, 0, 50, 50}, texels, {});
    EXPECT_EQ(fromLeft.texels, (Rect{10, 20, 10, 8}));
    auto fromRight = filledQuad(screen, {250, 0, 50, 50}, texels, {});
    EXPECT_EQ(fromRight.texels, (Rect{40, 20, 10, 8}));
    EXPECT_EQ(fromRight.screen, (Rect{250, 0, 50, 50}));
}

}  // namespace
}  // namespace quiver
