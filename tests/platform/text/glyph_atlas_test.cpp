/*
 * Requests glyphs of the shipped font from an atlas and reads the pixels back at the returned
 * coordinates. Together the tests show that a glyph is placed once per rounded size, that the
 * atlas first grows in height and then starts over when it is full, and that changed rows are
 * reported. takeDirtyRows clears what it reports, so a test calls it first to drop earlier
 * changes; the next result then covers only the glyphs requested in between.
 */
#include "platform/text/glyph_atlas.h"

#include <gtest/gtest.h>

#include "platform/core/log.h"
#include "platform/text/shipped_font.h"

namespace quiver {
namespace {

using testing::shippedFont;

// Strict comparisons make the rectangles half-open, so neighbours that merely touch do not count:
// x 0 with width 10 and x 10 are apart.
bool overlap(const AtlasGlyph& a, const AtlasGlyph& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

// Counts pixels above half intensity, so faint antialiased edges alone do not pass as ink.
int inkIn(const GlyphAtlas& atlas, const AtlasGlyph& g) {
    int ink = 0;
    for (int y = g.y; y < g.y + g.height; ++y)
        for (int x = g.x; x < g.x + g.width; ++x) ink += atlas.pixels()[size_t(y) * atlas.width() + x] > 128;
    return ink;
}

TEST(GlyphAtlasTest, RasterisesEachGlyphAndSizeOnceWithoutOverlap) {
    auto font = shippedFont();
    GlyphAtlas atlas(256, 64, 1024);
    std::vector<AtlasGlyph> placed;
    for (char32_t c : std::u32string(U"AV胜利下一关"))
        for (float size : {14.0f, 32.0f}) placed.push_back(atlas.glyph(*font, font->glyphIndex(c), size));
    size_t count = atlas.glyphCount();
    EXPECT_EQ(count, placed.size());
    const AtlasGlyph& again = atlas.glyph(*font, font->glyphIndex(U'胜'), 32.4f);  // rounds to 32
    EXPECT_EQ(atlas.glyphCount(), count);
    // Two sizes per character put the third character's 32-pixel glyph at index 2 * 2 + 1 = 5.
    EXPECT_EQ(again.x, placed[5].x);
    EXPECT_EQ(again.y, placed[5].y);
    for (size_t i = 0; i < placed.size(); ++i) {
        EXPECT_GT(inkIn(atlas, placed[i]), 0) << i;
        EXPECT_LE(placed[i].x + placed[i].width, atlas.width());
        EXPECT_LE(placed[i].y + placed[i].height, atlas.height());
        for (size_t j = i + 1; j < placed.size(); ++j) EXPECT_FALSE(overlap(placed[i], placed[j])) << i << " " << j;
    }
}

TEST(GlyphAtlasTest, GrowsKeepingPlacedGlyphsThenStartsOverWhenFull) {
    auto font = shippedFont();
    // The atlas starts lower than one 40-pixel line, so it has to grow, and may reach 128 rows.
    GlyphAtlas atlas(128, 32, 128);
    // Held by value, so the coordinates stay those of the first placement whatever later requests
    // do to the atlas.
    AtlasGlyph first = atlas.glyph(*font, font->glyphIndex(U'胜'), 40);
    std::vector<uint8_t> firstPixels;
    for (int y = first.y; y < first.y + first.height; ++y)
        for (int x = first.x; x < first.x + first.width; ++x) firstPixels.push_back(atlas.pixels()[y * 128 + x]);
    atlas.takeDirtyRows();

    atlas.glyph(*font, font->glyphIndex(U'利'), 40);
    atlas.glyph(*font, font->glyphIndex(U'关'), 40);
    atlas.glyph(*font, font->glyphIndex(U'卡'), 40);
    EXPECT_GT(atlas.height(), 32);
    // Growth alone leaves the generation at 0; it rises when the atlas starts over and old
    // coordinates stop being valid.
    EXPECT_EQ(atlas.generation(), 0u);
    std::vector<uint8_t> stillThere;
    for (int y = first.y; y < first.y + first.height; ++y)
        for (int x = first.x; x < first.x + first.width; ++x) stillThere.push_back(atlas.pixels()[y * 128 + x]);
    EXPECT_EQ(stillThere, firstPixels);
    auto dirty = atlas.takeDirtyRows();
    ASSERT_TRUE(dirty);
    EXPECT_EQ(dirty->begin, 0);
    // Growing marks the whole height as changed, not just the rows of the new glyphs.
    EXPECT_EQ(dirty->end, atlas.height());
    EXPECT_FALSE(atlas.takeDirtyRows());

    LogCapture log;
    // A 128 by 128 atlas holds roughly nine full-size characters at 40 pixels, so ten more on top
    // of the four already placed overflow it.
    for (char32_t c : std::u32string(U"下一重试失败设置开始")) atlas.glyph(*font, font->glyphIndex(c), 40);
    EXPECT_GE(atlas.generation(), 1u);
    EXPECT_TRUE(log.contains("glyph atlas full"));
    const AtlasGlyph& last = atlas.glyph(*font, font->glyphIndex(U'始'), 40);
    EXPECT_GT(inkIn(atlas, last), 0);
}

TEST(GlyphAtlasTest, MissingBoxIsAnOutlineAndBlankGlyphsTakeNoSpace) {
    auto font = shippedFont();
    GlyphAtlas atlas;
    const AtlasGlyph& box = atlas.missingBox(*font, 40);
    ASSERT_GT(box.width, 10);
    ASSERT_GT(box.height, 10);
    // Takes coordinates relative to the box, so the checks below read a solid corner, a solid
    // right edge and a hollow middle.
    auto at = [&](int x, int y) { return atlas.pixels()[size_t(box.y + y) * atlas.width() + box.x + x]; };
    EXPECT_EQ(at(0, 0), 255);
    EXPECT_EQ(at(box.width - 1, box.height / 2), 255);
    EXPECT_EQ(at(box.width / 2, box.height / 2), 0);
    const AtlasGlyph& space = atlas.glyph(*font, font->glyphIndex(U' '), 40);
    EXPECT_EQ(space.width, 0);
}

TEST(GlyphAtlasTest, DirtyRowsCoverEachNewGlyph) {
    auto font = shippedFont();
    GlyphAtlas atlas;
    atlas.takeDirtyRows();
    const AtlasGlyph& g = atlas.glyph(*font, font->glyphIndex(U'Q'), 30);
    auto dirty = atlas.takeDirtyRows();
    ASSERT_TRUE(dirty);
    EXPECT_LE(dirty->begin, g.y);
    EXPECT_GE(dirty->end, g.y + g.height);
    // A repeated request is served from the existing placement and writes no pixels.
    atlas.glyph(*font, font->glyphIndex(U'Q'), 30);
    EXPECT_FALSE(atlas.takeDirtyRows());
}

}  // namespace
}  // namespace quiver
