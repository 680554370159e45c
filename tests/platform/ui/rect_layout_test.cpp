// Canvas scaling and anchored layout on screens other than the reference one.

#include "platform/ui/rect_layout.h"

#include <gtest/gtest.h>

#include "platform/core/world.h"
#include "platform/ui/canvas.h"
#include "platform/ui/screen.h"

namespace quiver {
namespace {

// Compares with a small tolerance because scaling leaves float rounding; the label tells which
// case failed.
void expectRectNear(Rect actual, Rect expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
    EXPECT_NEAR(actual.width, expected.width, 1e-3f) << what;
    EXPECT_NEAR(actual.height, expected.height, 1e-3f) << what;
}

TEST(RectLayoutTest, CanvasScaleFollowsTheMatchedSide) {
    struct Case {
        Vec2 screen;
        float match;
        float scale;
    };
    // Scale is relative to 1080 by 1920. Match 0 takes the width ratio and 1 the height ratio; for
    // 1080 by 2400 these are 1 and 1.25. Halfway gives the square root of 1.25, about 1.118, and
    // not the plain average of 1.125.
    const Case cases[] = {
        {{1080, 1920}, 0, 1},     {{540, 960}, 0, 0.5f},           {{540, 960}, 1, 0.5f},       {{1080, 2400}, 0, 1},
        {{1080, 2400}, 1, 1.25f}, {{1080, 2400}, 0.5f, 1.118034f}, {{720, 1920}, 0, 0.666667f}, {{720, 1920}, 1, 1},
    };
    auto canvas = World::get().create("Canvas")->addComponent<Canvas>();
    for (const auto& c : cases) {
        Screen::setSize(c.screen.x, c.screen.y);
        canvas->matchWidthOrHeight = c.match;
        // The same canvas serves all rows, so the factor has to follow the screen size and match
        // set just before.
        EXPECT_NEAR(canvas->scaleFactor(), c.scale, 1e-5f) << c.screen.x << "x" << c.screen.y << " match " << c.match;
    }
}

TEST(RectLayoutTest, AnchoredRectanglesScaleWithTheCanvas) {
    struct Case {
        const char* what;
        Vec2 screen;
        float match;
        Vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
        Rect expected;
    };
    // Positions and sizes are in canvas units and y points up. For the top right case the scale is
    // 0.5: the size becomes 100 by 40 and the offset -10, -20, so x = 540 - 10 - 100 = 430 and y =
    // 960 - 20 - 40 = 900. With stretched anchors sizeDelta is added to the anchored span: the
    // bottom bar is 540 - 50 = 490 wide.
    const Case cases[] = {
        {"stretched over the canvas", {540, 960}, 0, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {0, 0, 540, 960}},
        {"fixed size at the centre",
         {540, 960},
         0,
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0, 0},
         {200, 100},
         {220, 455, 100, 50}},
        {"pinned to the top right, inset",
         {540, 960},
         0,
         {1, 1},
         {1, 1},
         {1, 1},
         {-20, -40},
         {200, 80},
         {430, 900, 100, 40}},
        {"bottom bar with margins", {540, 960}, 0, {0, 0}, {1, 0}, {0.5f, 0}, {0, 60}, {-100, 150}, {25, 30, 490, 75}},
        {"tall screen matched on height",
         {1080, 2400},
         1,
         {0.5f, 1},
         {0.5f, 1},
         {0.5f, 1},
         {0, -100},
         {400, 100},
         {290, 2150, 500, 125}},
    };
    for (const auto& c : cases) {
        Screen::setSize(c.screen.x, c.screen.y);
        auto canvasObject = World::get().create("Canvas");
        canvasObject->addComponent<Canvas>()->matchWidthOrHeight = c.match;
        auto layout = World::get().create("panel", canvasObject)->addComponent<RectLayout>();
        layout->anchorMin = c.anchorMin;
        layout->anchorMax = c.anchorMax;
        layout->pivot = c.pivot;
        layout->anchoredPosition = c.anchoredPosition;
        layout->sizeDelta = c.sizeDelta;
        expectRectNear(layout->screenRect(), c.expected, c.what);
        // Removes this row's canvas before the next row creates its own.
        World::get().destroyImmediate(canvasObject);
    }
}

TEST(RectLayoutTest, ChildrenPlaceThemselvesInTheirParentsRectangle) {
    Screen::setSize(540, 960);
    auto& world = World::get();
    auto canvas = world.create("Canvas");
    canvas->addComponent<Canvas>();
    auto panel = world.create("panel", canvas);
    panel->addComponent<RectLayout>()->sizeDelta = {200, 100};  // {220, 455, 100, 50} on screen
    auto group = world.create("group", panel);                  // no layout: the panel's rectangle
    auto inset = world.create("inset", group)->addComponent<RectLayout>();
    inset->anchorMin = {0, 0};
    // Anchors at opposite corners tie the child to the whole parent rectangle, so the negative
    // sizeDelta shrinks it.
    inset->anchorMax = {1, 1};
    inset->sizeDelta = {-20, -20};
    // An object without a layout reports the rectangle of the nearest parent that has one, and its
    // children are placed in that.
    expectRectNear(RectLayout::screenRectOf(*group), {220, 455, 100, 50}, "plain group object");
    // At scale 0.5 the inset of 20 units becomes 10 pixels, 5 on each side: 220 + 5 = 225 and 100
    // - 10 = 90.
    expectRectNear(inset->screenRect(), {225, 460, 90, 40}, "stretched child with an inset");
}

}  // namespace
}  // namespace quiver
