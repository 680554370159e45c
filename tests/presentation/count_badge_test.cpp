// The count badge: whole on the screen and below the HUD band wherever the
// swarm is and however many arrows it holds, with its number on one line
// inside it; a pop and a flash of the gain or loss colour when the count changes.

#include "presentation/count_badge.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/text/font_library.h"
#include "platform/text/glyph_atlas.h"
#include "platform/text/text_layout.h"
#include "run/swarm_cap.h"
#include "support/feedback_fixture.h"

namespace quiver {
namespace {

using test::FeedbackFixture;
using test::runFrames;

// True when `inner` lies within `outer` on all four sides, with half a unit of slack for rounding
// in layout and glyph placement.
bool inside(Rect inner, Rect outer) {
    constexpr float kSlack = 0.5f;
    return inner.x >= outer.x - kSlack && inner.y >= outer.y - kSlack && inner.xMax() <= outer.xMax() + kSlack &&
           inner.yMax() <= outer.yMax() + kSlack;
}

TEST(CountBadgeTest, StaysWholeOnTheScreenBelowTheBandWithItsNumberOnOneLineInside) {
    struct Where {
        const char* name;
        Vec3 at;
    };
    // Besides points in plain view, these take the anchor far off each side, into a corner and
    // onto the camera itself, where a projection has no useful depth. The badge must be held on
    // the screen in all of them.
    const Where places[] = {
        {"ahead", {0, 0, 5}},         {"far left", {-40, 0, 5}},       {"far right", {40, 0, 5}},
        {"high up", {0, 40, 5}},      {"below the view", {0, -40, 5}}, {"a corner", {-40, 40, 2}},
        {"at the camera", {0, 0, 0}},
    };
    auto font = FontLibrary::get().font("");
    ASSERT_TRUE(font);
    GlyphAtlas atlas;
    // From one digit up to the largest count a swarm may hold, so the number is tried at its
    // narrowest and near its widest.
    for (int count : {1, 42, 12345, kMostArrows}) {
        for (auto& where : places) {
            SCOPED_TRACE(std::to_string(count) + " arrows, " + where.name);
            ProcessState::reset();
            FeedbackFixture hud;
            hud.setCount(size_t(count));
            hud.anchor->transform().setPosition(where.at);
            runFrames(30);  // past the pop of the change
            Rect screen = Screen::rect();
            float margin = hud.badge->margin, band = hud.badge->topBand;
            // y grows upwards, so the band is cut from the top. The height works out as screen
            // height - band - margin; with 960, a band of 100 and a margin of 10, y would run from
            // 10 to 860.
            Rect allowed{margin, margin, screen.width - 2 * margin, screen.height - 2 * margin - band + margin};
            Rect badge = hud.badgeRect();
            EXPECT_TRUE(inside(badge, allowed))
                << badge.x << "," << badge.y << " " << badge.width << "x" << badge.height;

            auto& number = *hud.badge->number;
            EXPECT_EQ(number.text, std::to_string(count));
            // Lays the number out afresh with the label's own size, alignment and rectangle, since
            // the label does not tell how many lines it took or where its glyphs fell.
            LaidOutText laid =
                layoutText({TextRun{number.text, number.fontSize, number.color, false}}, *font, atlas,
                           TextBox{RectLayout::screenRectOf(number.sceneObject()), number.alignment, true});
            EXPECT_EQ(laid.lineCount, 1);
            for (auto& glyph : laid.glyphs) EXPECT_TRUE(inside(glyph.quad, badge));
        }
    }
}

TEST(CountBadgeTest, AChangePopsTheBadgeAndFlashesItsFillTheWayTheCountWent) {
    struct Case {
        const char* name;
        size_t from, to;
        bool gain;
    };
    // Gains and losses are told apart by direction, not by size: 8 to 7 must flash the loss colour
    // though it is a change of one.
    for (auto c : {Case{"a gate adds", 3, 8, true}, Case{"a hit takes one", 8, 7, false},
                   Case{"a gate multiplies", 5, 500, true}}) {
        SCOPED_TRACE(c.name);
        ProcessState::reset();
        FeedbackFixture hud(int(c.from));
        // Lets the badge settle from its creation, so the rectangle taken next is the one at rest
        // and not part of a pop.
        runFrames(30);
        CountBadge& badge = *hud.badge;
        Rect rest = hud.badgeRect();
        EXPECT_EQ(badge.fill->color, badge.fillColor) << "no flash before any change";
        EXPECT_EQ(badge.shownCount(), int(c.from));

        hud.setCount(c.to);
        // The flash is checked after a single frame, while it is at full colour; later frames
        // would already show a blend with the fill colour.
        runFrames(1);
        EXPECT_EQ(badge.fill->color, c.gain ? badge.gainColor : badge.lossColor);
        // Five frames after the change the pop is under way, so scale, rectangle and font size
        // must all be above their values at rest.
        runFrames(4);
        EXPECT_GT(badge.transform().localScale().x, 1.05f) << "the pop grows the badge";
        EXPECT_GT(hud.badgeRect().height, rest.height) << "its rectangle follows the pop";
        EXPECT_GT(badge.number->fontSize, 60.0f) << "and so does its number";

        // Long enough for both effects to end. The checks are exact, so the scale must land on 1
        // and the font size on 60, not merely close.
        runFrames(40);
        EXPECT_EQ(badge.transform().localScale(), (Vec3{1, 1, 1})) << "and settles back";
        EXPECT_EQ(badge.number->fontSize, 60.0f);
        EXPECT_EQ(badge.fill->color, badge.fillColor) << "the flash fades back to the fill colour";
    }
}

TEST(CountBadgeTest, AnUnchangedCountNeitherPopsNorFlashes) {
    FeedbackFixture hud(4);
    runFrames(30);
    hud.setCount(4);
    // Setting the same count again is no change. Three frames fall inside the time in which the
    // test above still sees a pop, so one started by mistake would show.
    runFrames(3);
    EXPECT_EQ(hud.badge->transform().localScale(), (Vec3{1, 1, 1}));
    EXPECT_EQ(hud.badge->fill->color, hud.badge->fillColor);
}

}  // namespace
}  // namespace quiver
