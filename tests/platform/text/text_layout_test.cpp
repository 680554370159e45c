/*
 * Lays out short texts with the shipped font and checks alignment, kerning, line breaking, missing
 * characters and run styles. layoutText takes styled runs and a box, draws the glyphs it needs
 * from the atlas, and returns one quad per drawn glyph along with the block's bounds and line
 * count. The y axis points up, so upper alignment ends at the box's yMax and later lines have
 * smaller y.
 */
#include "platform/text/text_layout.h"

#include <gtest/gtest.h>

#include "platform/core/log.h"
#include "platform/text/glyph_atlas.h"
#include "platform/text/shipped_font.h"

namespace quiver {
namespace {

using testing::shippedFont;

// GoogleTest builds a new fixture for each test, so each starts with an empty atlas, while the
// font is loaded once and shared.
class TextLayoutTest : public ::testing::Test {
protected:
    // Lays out the text as a single black, regular run; tests that need several styles call
    // layoutText directly.
    LaidOutText layout(const std::string& text, TextBox box, float size = 32) {
        return layoutText({TextRun{text, size, {0, 0, 0, 1}, false}}, *font, atlas, box);
    }

    std::shared_ptr<const Font> font = shippedFont();
    GlyphAtlas atlas;
};

// Starts from an inverted rectangle so that the first glyph sets all four sides. Without glyphs
// the size comes out negative, so check for an empty layout first.
Rect inkBounds(const LaidOutText& t) {
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (auto& g : t.glyphs) {
        x0 = std::min(x0, g.quad.x);
        y0 = std::min(y0, g.quad.y);
        x1 = std::max(x1, g.quad.xMax());
        y1 = std::max(y1, g.quad.yMax());
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

TEST_F(TextLayoutTest, PlacesTheBlockByEachAlignment) {
    const Rect box{100, 200, 400, 300};
    struct Case {
        TextAlignment alignment;
        int column;  // 0 left, 1 centre, 2 right
        int row;     // 0 upper, 1 middle, 2 lower
    };
    std::vector<Case> cases = {
        {TextAlignment::UpperLeft, 0, 0},  {TextAlignment::UpperCenter, 1, 0},  {TextAlignment::UpperRight, 2, 0},
        {TextAlignment::MiddleLeft, 0, 1}, {TextAlignment::MiddleCenter, 1, 1}, {TextAlignment::MiddleRight, 2, 1},
        {TextAlignment::LowerLeft, 0, 2},  {TextAlignment::LowerCenter, 1, 2},  {TextAlignment::LowerRight, 2, 2},
    };
    for (auto& c : cases) {
        auto t = layout("Next 下一关", {box, c.alignment, false});
        ASSERT_FALSE(t.glyphs.empty());
        Rect b = t.bounds;
        float expectedX = c.column == 0   ? box.x
                          : c.column == 1 ? box.x + (box.width - b.width) / 2
                                          : box.xMax() - b.width;
        // The top of this box is at 500, so an upper block 40 high would start at y = 460, a
        // middle one at 330 and a lower one at 200.
        float expectedY = c.row == 0 ? box.yMax() - b.height : c.row == 1 ? box.y + (box.height - b.height) / 2 : box.y;
        EXPECT_NEAR(b.x, expectedX, 1.0f) << int(c.alignment);
        EXPECT_NEAR(b.y, expectedY, 1.0f) << int(c.alignment);
        Rect ink = inkBounds(t);
        // Glyph shapes may overhang the measured block slightly, hence a slack of 2 pixels
        // sideways and 1 vertically.
        EXPECT_GE(ink.x, b.x - 2) << int(c.alignment);
        EXPECT_LE(ink.xMax(), b.xMax() + 2) << int(c.alignment);
        EXPECT_GE(ink.y, b.y - 1) << int(c.alignment);
        EXPECT_LE(ink.yMax(), b.yMax() + 1) << int(c.alignment);
    }
}

TEST_F(TextLayoutTest, KerningPullsPairsTogether) {
    int a = font->glyphIndex(U'A'), v = font->glyphIndex(U'V');
    // A precondition: with no negative kerning for this pair, the comparison below would prove
    // nothing.
    ASSERT_LT(font->kerning(a, v, 64), 0) << "the shipped font kerns A and V";
    auto kerned = layout("AV", {{0, 0, 0, 0}, TextAlignment::LowerLeft, false}, 64);
    auto spaced = layout("A V", {{0, 0, 0, 0}, TextAlignment::LowerLeft, false}, 64);
    float pair = kerned.glyphs[1].quad.x - kerned.glyphs[0].quad.x;
    float unkerned = font->advance(a, 64);
    // Distances between quads also include each glyph's own left offset and rounding, which have
    // to fit in the one-pixel tolerance.
    EXPECT_NEAR(pair, unkerned + font->kerning(a, v, 64), 1.0f);
    EXPECT_LT(kerned.bounds.width, spaced.bounds.width);
}

TEST_F(TextLayoutTest, WrapsAtSpacesAndBetweenChineseCharactersWithinTheWidth) {
    struct Case {
        std::string text;
        float width;
        int minLines;
    };
    std::vector<Case> cases = {
        {"tap to steer the swarm through the gates", 260, 3},
        {"隐私政策更多游戏设置开始暂停继续返回确定取消", 200, 4},
        {"Next 下一关 and retry 重试 again", 150, 3},
    };
    for (auto& c : cases) {
        auto t = layout(c.text, {{0, 0, c.width, 1000}, TextAlignment::UpperLeft, true});
        // Only a lower bound, since the exact number of lines depends on the font's advances.
        EXPECT_GE(t.lineCount, c.minLines) << c.text;
        EXPECT_LE(t.bounds.width, c.width + 0.5f) << c.text;
        auto unwrapped = layout(c.text, {{0, 0, c.width, 1000}, TextAlignment::UpperLeft, false});
        EXPECT_EQ(unwrapped.lineCount, 1) << c.text;
        // Breaking lines moves glyphs but must neither drop nor duplicate one.
        EXPECT_EQ(unwrapped.glyphs.size(), t.glyphs.size()) << c.text;
    }
}

TEST_F(TextLayoutTest, ClosingPunctuationNeverStartsALineAndNewlinesBreak) {
    // Four characters fit; the comma would start the second line, so the break comes a character earlier.
    float w = font->advance(font->glyphIndex(U'胜'), 32);
    auto t = layout("胜利胜利，胜利", {{0, 0, w * 4.5f, 1000}, TextAlignment::UpperLeft, true});
    ASSERT_EQ(t.lineCount, 2);
    float firstLineTop = t.glyphs.front().quad.yMax();
    int onFirstLine = 0;
    // Tops vary within a line, so a glyph counts as being on the first line when its top is less
    // than 16 pixels, half the font size, below that of the first glyph.
    for (auto& g : t.glyphs) onFirstLine += g.quad.yMax() > firstLineTop - 16;
    EXPECT_EQ(onFirstLine, 3);
    auto lines = layout("one\ntwo\n\nfour", {{0, 0, 0, 0}, TextAlignment::UpperLeft, false});
    // Three newlines make four lines; the empty one counts and takes a full line height.
    EXPECT_EQ(lines.lineCount, 4);
    EXPECT_NEAR(lines.bounds.height, 4 * font->lineHeight(32), 1.0f);
}

TEST_F(TextLayoutTest, MissingCharacterIsABoxLoggedOncePerCharacter) {
    LogCapture log;
    char32_t absent = U'\u0E01';  // Thai: not in the subset
    // Index 0 stands for a character the font does not have.
    ASSERT_EQ(font->glyphIndex(absent), 0);
    auto t = layout("a\u0E01b", {{0, 0, 0, 0}, TextAlignment::LowerLeft, false});
    // Lays out the same missing character again; this must not add a second log line.
    layout("\u0E01", {{0, 0, 0, 0}, TextAlignment::LowerLeft, false});
    ASSERT_EQ(t.glyphs.size(), 3u);
    const AtlasGlyph& box = atlas.missingBox(*font, 32);
    EXPECT_EQ(t.glyphs[1].quad.width, float(box.width));
    // The quad must sample the atlas's own box, not some other glyph of equal width.
    EXPECT_EQ(t.glyphs[1].texels.x, float(box.x));
    int lines = 0;
    for (auto& line : log.lines()) lines += line.find("U+0E01") != std::string::npos;
    EXPECT_EQ(lines, 1);
}

TEST_F(TextLayoutTest, RunsKeepTheirColoursAndBoldDoublesTheInk) {
    std::vector<TextRun> runs = {{"ab", 32, {1, 0, 0, 1}, false}, {"cd", 32, {0, 0, 1, 1}, true}};
    auto t = layoutText(runs, *font, atlas, {{0, 0, 0, 0}, TextAlignment::LowerLeft, false});
    // The regular run gives one quad per letter and the bold run two, so 2 + 2 * 2 = 6; quads 2
    // and 3 are both the letter c.
    ASSERT_EQ(t.glyphs.size(), 6u);
    EXPECT_EQ(t.glyphs[0].color, (Color{1, 0, 0, 1}));
    EXPECT_EQ(t.glyphs[5].color, (Color{0, 0, 1, 1}));
    EXPECT_GT(t.glyphs[3].quad.x, t.glyphs[2].quad.x);
    // Bold draws the same atlas glyph again, shifted to the right, so it needs no extra atlas
    // space.
    EXPECT_EQ(t.glyphs[3].texels, t.glyphs[2].texels);
}

}  // namespace
}  // namespace quiver
