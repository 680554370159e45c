// Damaged and hostile font files are refused, with what is wrong, before the
// rasteriser reads them: truncations and field damage of the shipped (CFF)
// font, a small TrueType font built here for the glyf outlines, collections,
// and the font library standing the default in for a damaged font.

#include "platform/text/font_check.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>

#include "platform/core/log.h"
#include "platform/resources/resources.h"
#include "platform/text/font.h"
#include "platform/text/font_library.h"
#include "support/temp_dir.h"

namespace quiver {
namespace {

namespace fs = std::filesystem;

// Reads from the source content folder and not through Resources, so it still finds the real font
// while a test has pointed the content root elsewhere.
std::string shippedBytes() {
    std::ifstream in(std::string(QUIVER_SOURCE_CONTENT_DIR) + "/" + FontLibrary::kDefaultFont, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// Font files are big-endian. The cast through uint8_t matters where char is signed: a byte of 0xFF
// would otherwise widen to a negative number and spoil the result. The caller must keep both bytes
// inside the string.
uint32_t u16(const std::string& b, size_t at) { return uint32_t(uint8_t(b[at])) << 8 | uint8_t(b[at + 1]); }
uint32_t u32(const std::string& b, size_t at) { return u16(b, at) << 16 | u16(b, at + 2); }
// Overwrites in place, so the file keeps its length and the offsets stored elsewhere stay true;
// bits above the low 16 are dropped.
void put16(std::string& b, size_t at, uint32_t v) {
    b[at] = char(v >> 8);
    b[at + 1] = char(v);
}
void put32(std::string& b, size_t at, uint32_t v) {
    put16(b, at, v >> 16);
    put16(b, at + 2, v & 0xFFFF);
}
// Building from a list of two chars keeps zero bytes, which a C string would end at:
// be32(0x00010000) is the four bytes 0, 1, 0, 0.
std::string be16(uint32_t v) { return {char(v >> 8), char(v)}; }
std::string be32(uint32_t v) { return be16(v >> 16) + be16(v & 0xFFFF); }

// The directory record of a table in a font (not a collection).
size_t recordOf(const std::string& font, std::string_view tag) {
    // The table count is at byte 4 and the 16-byte records start at 12. A record holds the tag, a
    // checksum, the table's offset at +8 and its length at +12, which is where the damage below is
    // written.
    for (size_t i = 0, n = u16(font, 4); i < n; ++i)
        if (font.compare(12 + 16 * i, 4, tag) == 0) return 12 + 16 * i;
    // A missing table fails the test here, so the 0 returned is just something for the caller to
    // go on with.
    ADD_FAILURE() << "no table " << tag;
    return 0;
}
size_t tableAt(const std::string& font, std::string_view tag) { return u32(font, recordOf(font, tag) + 8); }

// The cmap subtable the rasteriser reads: the last Unicode one.
size_t chosenCmapSubtable(const std::string& font) {
    size_t cmap = tableAt(font, "cmap"), chosen = 0;
    // A later match replaces an earlier one. Platform 0 is Unicode; platform 3 counts with
    // encoding 1 or 10. The offset in a record is relative to the cmap, hence the sum.
    for (size_t i = 0, n = u16(font, cmap + 2); i < n; ++i) {
        size_t record = cmap + 4 + 8 * i;
        uint32_t platform = u16(font, record), encoding = u16(font, record + 2);
        if (platform == 0 || (platform == 3 && (encoding == 1 || encoding == 10)))
            chosen = cmap + u32(font, record + 4);
    }
    return chosen;
}

// Returns the message of the refusal, or an empty string when the font loads. Another kind of
// exception is not caught and fails the test.
std::string problemOf(const std::string& bytes) {
    try {
        Font::fromBytes(bytes, "case.otf");
    } catch (const FontError& e) {
        return e.what();
    }
    return "";
}

// The damage function takes its font by value, so it may edit its copy freely; the phrase is
// looked for anywhere in the message.
struct DamageCase {
    const char* what;
    std::function<std::string(std::string)> damage;
    const char* problem;  // a phrase of the message
};

TEST(FontCheckTest, TheShippedFontPassesWhole) {
    std::string font = shippedBytes();
    FontCheck check = checkFont(font);
    EXPECT_EQ(check.problem, "");
    EXPECT_GT(check.glyphCount, 1000);
    // The length the check reports must be the one in the table's directory record, at +12.
    EXPECT_EQ(check.cffLength, u32(font, recordOf(font, "CFF ") + 12));
}

TEST(FontCheckTest, TruncatedOrDamagedCopiesOfTheShippedFontAreRefusedSayingWhatIsWrong) {
    const DamageCase cases[] = {
        {"68 bytes: a font signature and a directory of 65535 tables",
         [](std::string) { return "OTTO" + be16(0xFFFF) + std::string(62, '\0'); }, "table directory of 65535 tables"},
        {"68 bytes: a font signature and tables far past the end",
         [](std::string) {
             // The explicit length 4 keeps the zero bytes of the signature. The header is 4 + 2 +
             // 6 = 12 bytes, three records add 48 and the tail 8, which gives the 68 bytes named
             // in the message.
             std::string b = std::string("\0\1\0\0", 4) + be16(3) + std::string(6, '\0');
             for (const char* tag : {"cmap", "head", "hhea"}) b += tag + be32(0) + be32(0xF00000) + be32(54);
             return b + std::string(8, '\0');
         },
         "lies outside the file (68 bytes)"},
        {"the first 11 bytes", [](std::string f) { return f.substr(0, 11); }, "too short to be a font"},
        {"cut inside the table directory", [](std::string f) { return f.substr(0, 100); }, "the table directory of"},
        {"the table directory alone", [](std::string f) { return f.substr(0, 12 + 16 * u16(f, 4)); },
         "lies outside the file"},
        {"cut in half", [](std::string f) { return f.substr(0, f.size() / 2); }, "lies outside the file"},
        {"its last byte cut", [](std::string f) { return f.substr(0, f.size() - 1); }, "lies outside the file"},
        {"a table record pointing past the end",
         [](std::string f) {
             // An offset equal to the file's size is the first position past its end.
             put32(f, recordOf(f, "hmtx") + 8, uint32_t(f.size()));
             return f;
         },
         "table 'hmtx'"},
        {"the CFF table's length cut below its structures",
         [](std::string f) {
             // 1000 bytes still lie inside the file, so the directory is accepted and the fault
             // has to be found by following the CFF's own structures.
             put32(f, recordOf(f, "CFF ") + 12, 1000);
             return f;
         },
         "CFF: "},
        {"more full metrics than hmtx holds",
         [](std::string f) {
             // Byte 34 of hhea is the number of full metrics, four bytes apiece: 65535 of them
             // would need 262140 bytes of hmtx.
             put16(f, tableAt(f, "hhea") + 34, 0xFFFF);
             return f;
         },
         "hmtx': the metrics of"},
        {"unitsPerEm 0",
         [](std::string f) {
             // Scaling to pixels divides by unitsPerEm, so 0 has to be refused before a glyph is
             // measured.
             put16(f, tableAt(f, "head") + 18, 0);
             return f;
         },
         "unitsPerEm 0"},
        {"the cmap subtable's offset past the cmap",
         [](std::string f) {
             size_t cmap = tableAt(f, "cmap");
             // All the subtable offsets are changed, so it does not matter which one the reader
             // picks. 0x00FFFFFF is the 16777215 in the expected message.
             for (size_t i = 0; i < u16(f, cmap + 2); ++i) put32(f, cmap + 4 + 8 * i + 4, 0x00FFFFFF);
             return f;
         },
         "cmap subtable at 16777215"},
        {"a cmap search range past its segments",
         [](std::string f) {
             // Byte 8 of a format 4 subtable is its searchRange, which tells a binary search how
             // far to step; a huge value would carry it beyond the segment arrays.
             put16(f, chosenCmapSubtable(f) + 8, 0xFFFE);
             return f;
         },
         "search fields reach"},
        {"more glyphs than the CFF has outlines",
         [](std::string f) {
             // With one full metric the other glyphs need two bytes apiece, so hmtx still has room
             // for the glyph added on the next line. Without this the metrics check could refuse
             // the font before the CFF's count is compared.
             put16(f, tableAt(f, "hhea") + 34, 1);
             put16(f, tableAt(f, "maxp") + 4, u16(f, tableAt(f, "maxp") + 4) + 1);
             return f;
         },
         "CFF: FDSelect covers"},
        {"the GPOS lookup list past the GPOS",
         [](std::string f) {
             // Byte 8 of GPOS is the lookup list's offset, counted from the start of that table.
             put16(f, tableAt(f, "GPOS") + 8, 0xFFFF);
             return f;
         },
         "GPOS lookup list"},
    };
    std::string shipped = shippedBytes();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The shipped bytes are copied into each call, so one case's damage does not reach the
        // next.
        std::string problem = problemOf(c.damage(shipped));
        EXPECT_NE(problem.find("font 'case.otf' cannot be used: "), std::string::npos) << problem;
        EXPECT_NE(problem.find(c.problem), std::string::npos) << problem;
    }
}

// ---- a small TrueType font, built here ----

using Tables = std::map<std::string, std::string>;

// Lays out header, directory and table data. The map iterates in tag order, which is the ascending
// order a font directory has to have. Checksums are written as 0, so these fonts load only as long
// as checksums are not verified.
std::string assemble(const Tables& tables) {
    std::string header = std::string("\0\1\0\0", 4) + be16(uint32_t(tables.size())) + std::string(6, '\0');
    std::string records, data;
    // Offsets count from the start of the file, so the first table begins after the directory:
    // with seven tables, at 12 + 112 = 124.
    size_t start = 12 + 16 * tables.size();
    for (auto& [tag, bytes] : tables) {
        // The offset is taken before the table's bytes are appended, and the length leaves out the
        // padding.
        records += tag + be32(0) + be32(uint32_t(start + data.size())) + be32(uint32_t(bytes.size()));
        // Pads to a multiple of four: 10 bytes get 2 more, while the outer remainder keeps 8 bytes
        // from getting 4.
        data += bytes + std::string((4 - bytes.size() % 4) % 4, '\0');
    }
    return header + records + data;
}

// On-curve points 0,0 500,0 500,500 0,500.
std::string square() {
    // One contour, the box 0,0 to 500,500, the index 3 of the last point, and no instructions.
    std::string g = be16(1) + be16(0) + be16(0) + be16(500) + be16(500) + be16(3) + be16(0);
    // Flag 1 is a point on the curve with neither the short nor the repeat bits set, so each
    // coordinate below takes two bytes.
    g += std::string(4, '\x01');
    // Coordinates are steps from the previous point, all x before all y: 0, 500, 0, -500 gives x
    // positions 0, 500, 500, 0.
    for (int dx : {0, 500, 0, -500}) g += be16(uint16_t(dx));
    for (int dy : {0, 0, 500, 0}) g += be16(uint16_t(dy));
    return g;
}

// Contours ending at `ends`; each point's flag as given (bit 0: on the curve), coordinates as shorts.
std::string simpleGlyph(const std::vector<uint16_t>& ends, const std::string& flags) {
    // The header claims as many points as the last entry of `ends` says plus one, but data is
    // written only for the flags given. A mismatch is how a test makes a glyph that runs out of
    // data.
    std::string g = be16(uint16_t(ends.size())) + be16(0) + be16(0) + be16(500) + be16(500);
    for (uint16_t e : ends) g += be16(e);
    g += be16(0) + flags + std::string(4 * flags.size(), '\0');
    return g;
}

// A contour count of 0xFFFF, which is -1, marks a composite. Flag bits 0x0003 say that the two
// arguments are 16-bit offsets, and 0x20 that another part follows, so the last part goes without
// it.
std::string composite(const std::vector<uint16_t>& parts) {
    std::string g = be16(0xFFFF) + be16(0) + be16(0) + be16(600) + be16(500);
    for (size_t i = 0; i < parts.size(); ++i)
        g += be16(0x0003 | (i + 1 < parts.size() ? 0x20 : 0)) + be16(parts[i]) + be16(100) + be16(0);
    return g;
}

// One part, moved right by `dx` and scaled by `scale` (2.14 fixed point).
std::string scaledComposite(uint16_t part, int16_t dx, uint16_t scale) {
    // Bit 0x0008 announces the single scale at the end. In 2.14 fixed point 0x4000 is 1, so 0x6000
    // is 1.5.
    return be16(0xFFFF) + be16(0) + be16(0) + be16(600) + be16(500) + be16(0x0003 | 0x0008) + be16(part) +
           be16(uint16_t(dx)) + be16(0) + be16(scale);
}

// Glyph 0 is empty; glyph i (from 1) is the character 'A' + i - 1.
Tables trueTypeTables(const std::vector<std::string>& glyphs) {
    uint16_t count = uint16_t(glyphs.size() + 1);
    Tables t;
    // unitsPerEm 1000 at 18, long glyph locations at 50
    t["head"] = be32(0x00010000) + std::string(14, '\0') + be16(1000) + std::string(30, '\0') + be16(1) + be16(0);
    // The glyph count lands at byte 34 as the number of full metrics, matching the one advance and
    // side bearing per glyph written to hmtx below.
    t["hhea"] = be32(0x00010000) + be16(800) + be16(uint16_t(-200)) + std::string(26, '\0') + be16(count);
    t["maxp"] = be32(0x00005000) + be16(count);
    for (uint16_t g = 0; g < count; ++g) t["hmtx"] += be16(600) + be16(0);
    uint16_t last = uint16_t('A' + glyphs.size() - 1);
    // Two segments, 'A' to the last glyph's character and the closing 0xFFFF. A glyph index is
    // character plus delta modulo 65536: 'A' is 65, plus 1 - 65 gives 1, and 0xFFFF plus 1 wraps
    // to 0, the missing glyph. The sixteen 16-bit fields make the length 32.
    std::string format4 = be16(4) + be16(32) + be16(0) + be16(4) + be16(4) + be16(1) + be16(0) + be16(last) +
                          be16(0xFFFF) + be16(0) + be16('A') + be16(0xFFFF) + be16(uint16_t(1 - 'A')) + be16(1) +
                          be16(0) + be16(0);
    // A single record for platform 3, encoding 1. The subtable starts right after these 12 bytes,
    // so its format is the field at byte 12.
    t["cmap"] = be16(0) + be16(1) + be16(3) + be16(1) + be32(12) + format4;
    uint32_t at = 0;
    // Entry g is where glyph g starts and entry g + 1 where it ends, so the table has one entry
    // more than there are glyphs, and two equal entries make an empty glyph.
    t["loca"] = be32(0);
    t["loca"] += be32(0);  // glyph 0 is empty
    for (auto& g : glyphs) {
        // Glyphs are padded to an even length, and the running position must count the padding or
        // later locations would point into the wrong glyph.
        t["glyf"] += g + std::string(g.size() % 2, '\0');
        at += uint32_t(g.size() + g.size() % 2);
        t["loca"] += be32(at);
    }
    return t;
}

std::string trueTypeFont(const std::vector<std::string>& glyphs) { return assemble(trueTypeTables(glyphs)); }

TEST(FontCheckTest, ASmallTrueTypeFontLoadsAndDrawsItsSimpleAndCompositeGlyphs) {
    auto font =
        Font::fromBytes(trueTypeFont({square(), composite({1}), scaledComposite(1, 20000, 0x6000)}), "tiny.ttf");
    EXPECT_EQ(font->glyphCount(), 4);
    ASSERT_EQ(font->glyphIndex(U'A'), 1);
    ASSERT_EQ(font->glyphIndex(U'B'), 2);
    EXPECT_EQ(font->glyphIndex(U'D'), 0);
    // At a size equal to unitsPerEm the advance comes out in font units, here the 600 from hmtx.
    EXPECT_FLOAT_EQ(font->advance(1, 1000), 600);
    GlyphBitmap simple = font->rasterize(1, 100), part = font->rasterize(2, 100);
    // At size 100 a font unit is 0.1 pixel, so the 500-unit square is 50 pixels wide and high.
    EXPECT_EQ(simple.width, 50);
    EXPECT_EQ(simple.height, 50);
    // Row 25, column 25 of the 50-wide bitmap: the middle of the filled square.
    EXPECT_GT(simple.coverage[size_t(25 * 50 + 25)], 200);
    EXPECT_EQ(part.height, 50);
    EXPECT_GT(part.width, 0);
    // Its box comes from the glyph's header; the placed part lies far right of it, outside the bitmap.
    GlyphBitmap outside = font->rasterize(3, 100);
    // The header's box of 600 by 500 units gives 60 by 50 pixels, and all 3000 of them must stay
    // blank although the part is drawn.
    EXPECT_EQ(outside.width, 60);
    EXPECT_EQ(std::count(outside.coverage.begin(), outside.coverage.end(), 0), 60 * 50);
}

TEST(FontCheckTest, DamagedTrueTypeOutlinesAreRefusedSayingWhatIsWrong) {
    // Damages the tables before they are assembled, so the directory's offsets and lengths still
    // fit and the fault is in the contents alone.
    auto font = [](std::vector<std::string> glyphs, std::function<void(Tables&)> damage = nullptr) {
        Tables t = trueTypeTables(glyphs);
        if (damage) damage(t);
        return assemble(t);
    };
    std::vector<std::string> chain = {square()};
    // Glyph g + 1 is made of glyph g, down to the square at 1. The last glyph therefore goes
    // through kMaxCompositeDepth + 1 composites, one more than allowed.
    for (uint16_t g = 1; g <= kMaxCompositeDepth + 1; ++g) chain.push_back(composite({g}));
    const DamageCase cases[] = {
        {"a location past the end of glyf",
         [&](std::string) { return font({square()}, [](Tables& t) { put32(t["loca"], 8, 0xFFFFF); }); }, "glyph 1 ("},
        {"locations going backwards",
         [&](std::string) {
             // Entry 1 is the start of glyph 1 and entry 2 its end. A square takes 34 bytes, so
             // the start becomes 36: still inside the 68 bytes of glyf, but past the glyph's own
             // end.
             return font({square(), square()}, [](Tables& t) { put32(t["loca"], 4, u32(t["loca"], 8) + 2); });
         },
         "loca: glyph 1 ends"},
        {"flags and coordinates for more points than the glyph holds",
         [&](std::string) { return font({simpleGlyph({300}, "\x01\x01")}); }, "glyph 1: a field"},
        {"the last point starting a contour off the curve",
         [&](std::string) {
             // The contours end at points 2 and 3, so the second is the single point 3, whose flag
             // 0 puts it off the curve with no point after it. The length 4 keeps that zero flag
             // in the string.
             return font({simpleGlyph({2, 3}, std::string("\x01\x01\x01\x00", 4))});
         },
         "its last point starts a contour off the curve"},
        {"a composite glyph made of itself",
         [&](std::string) {
             return font({square(), composite({2})});
         },
         "glyph 2 is made of itself"},
        {"two composite glyphs made of each other",
         [&](std::string) {
             // Glyph 1 is made of 2 and 2 of 1; the expected phrase leaves out the number, since
             // either may be named.
             return font({composite({2}), composite({1})});
         },
         "is made of itself"},
        {"composite glyphs nested too deep", [&](std::string) { return font(chain); }, "nests parts more than"},
        {"a composite glyph of too many points",
         [&](std::string) {
             // Small data, many points: glyph 2 has 200 squares of 4 points, 800 in all, and glyph
             // 3 has 100 of those, 80000.
             return font(
                 {square(), composite(std::vector<uint16_t>(200, 1)), composite(std::vector<uint16_t>(100, 2))});
         },
         "glyph 3 has more than 65536 points"},
        {"a composite part placed outside the 16-bit coordinates",
         [&](std::string) {
             // The offset is scaled along with the part: 30000 * 1.5 = 45000 is above 32767. The
             // 20000 used in the drawing test gives 30000, and with the scaled square 30750, which
             // fits.
             return font({square(), scaledComposite(1, 30000, 0x6000)});
         },
         "glyph 2: part 1 is placed outside the 16-bit coordinates"},
        {"a composite part cut off by the glyph's end",
         [&](std::string) {
             // Dropping the last two bytes removes the part's vertical offset.
             std::string cut = composite({1});
             return font({square(), cut.substr(0, cut.size() - 2)});
         },
         "glyph 2: part 1"},
        {"an unknown glyph location format",
         [&](std::string) { return font({square()}, [](Tables& t) { put16(t["head"], 50, 2); }); },
         "glyph location format 2"},
        {"glyf without loca", [&](std::string) { return font({square()}, [](Tables& t) { t.erase("loca"); }); },
         "no 'loca' table"},
        {"a cmap format the rasteriser does not read",
         [&](std::string) { return font({square()}, [](Tables& t) { put16(t["cmap"], 12, 2); }); },
         "subtable format 2 is not supported"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // These cases build their own font and ignore the argument.
        std::string problem = problemOf(c.damage(""));
        EXPECT_NE(problem.find(c.problem), std::string::npos) << problem;
    }
}

// A collection holding the shipped font: its tables' offsets count from the collection's start.
std::string collectionOf(std::string font) {
    // The header is four 4-byte fields: the tag, the version at 4, the font count at 8 and the
    // first font's offset at 12. The damage in the next test is written at these places.
    const uint32_t header = 16;
    // Putting 16 bytes in front moves all the tables, so each record's offset must grow by the
    // same 16.
    for (size_t i = 0, n = u16(font, 4); i < n; ++i) put32(font, 12 + 16 * i + 8, u32(font, 12 + 16 * i + 8) + header);
    return "ttcf" + be32(0x00010000) + be32(1) + be32(header) + font;
}

TEST(FontCheckTest, ACollectionsFirstFontLoadsAndADamagedCollectionIsRefused) {
    auto shipped = Font::fromBytes(shippedBytes(), "shipped.otf");
    auto collected = Font::fromBytes(collectionOf(shippedBytes()), "shipped.ttc");
    EXPECT_EQ(collected->glyphIndex(U'胜'), shipped->glyphIndex(U'胜'));
    // Two fonts that both lack the character would agree on 0, so the equality alone proves
    // little.
    EXPECT_NE(collected->glyphIndex(U'胜'), 0);

    std::string pastTheEnd = collectionOf(shippedBytes());
    // The first font now starts at the very end of the file, where no directory can be read.
    put32(pastTheEnd, 12, uint32_t(pastTheEnd.size()));
    EXPECT_NE(problemOf(pastTheEnd).find("the table directory"), std::string::npos) << problemOf(pastTheEnd);
    std::string version3 = collectionOf(shippedBytes());
    put32(version3, 4, 0x00030000);
    EXPECT_NE(problemOf(version3).find("collection version"), std::string::npos) << problemOf(version3);
    std::string empty = collectionOf(shippedBytes());
    put32(empty, 8, 0);
    EXPECT_NE(problemOf(empty).find("holds no font"), std::string::npos) << problemOf(empty);
}

TEST(FontCheckTest, GlyphIndicesAndSizesOutsideTheCheckedRangeReachNoOutline) {
    auto font = Font::fromBytes(shippedBytes(), "shipped.otf");
    int past = font->glyphCount();
    // 0x110000 is one past the last Unicode code point.
    EXPECT_EQ(font->glyphIndex(char32_t(0x110000)), 0);
    EXPECT_EQ(font->glyphIndex(char32_t(0xFFFFFFFF)), 0);
    // Just below the range, the first index past it, and one far beyond. Each must give zero
    // measures and an empty bitmap.
    for (int glyph : {-1, past, 1 << 30}) {
        SCOPED_TRACE(glyph);
        EXPECT_EQ(font->advance(glyph, 32), 0);
        EXPECT_EQ(font->kerning(glyph, font->glyphIndex(U'A'), 32), 0);
        EXPECT_EQ(font->rasterize(glyph, 32).width, 0);
    }
    int w = font->glyphIndex(U'W');
    // Shows that this glyph does draw at an ordinary size, so the empty bitmaps below are due to
    // the size.
    EXPECT_GT(font->rasterize(w, 32).width, 0);
    for (float size : {0.0f, -5.0f, 1e9f, float(Font::kMaxGlyphReach) + 1})
        EXPECT_EQ(font->rasterize(w, size).width, 0) << size;
}

// Gives each test a content root of its own, into which the test writes the default font itself,
// whole or damaged.
class DamagedFontFileTest : public testing::Test {
protected:
    void SetUp() override {
        root_ = test::uniqueTempPath("quiver-damaged-font");
        fs::remove_all(root_);
        fs::create_directories(root_ / "fonts");
        Resources::get().setContentRoot(root_);
    }
    void TearDown() override { fs::remove_all(root_); }
    void write(const std::string& path, const std::string& bytes) {
        std::ofstream(root_ / path, std::ios::binary) << bytes;
    }
    fs::path root_;
};

TEST_F(DamagedFontFileTest, StandsInTheDefaultWithOneLineNamingTheFileAndTheFault) {
    write(FontLibrary::kDefaultFont, shippedBytes());
    write("fonts/Broken.otf", "OTTO" + be16(0xFFFF) + std::string(62, '\0'));
    // Capturing starts before the default font is asked for, so the single line expected below
    // also shows that the whole font loads without a report.
    LogCapture log;
    auto& fonts = FontLibrary::get();
    auto byDefault = fonts.defaultFont();
    ASSERT_TRUE(byDefault);
    EXPECT_EQ(fonts.font("fonts/Broken.otf"), byDefault);
    // The second request must give the default again without logging the fault again.
    EXPECT_EQ(fonts.font("fonts/Broken.otf"), byDefault);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find("font 'Broken.otf' cannot be used: "), std::string::npos) << log.lines()[0];
    EXPECT_NE(log.lines()[0].find("65535 tables"), std::string::npos) << log.lines()[0];
}

TEST_F(DamagedFontFileTest, ADamagedDefaultFontIsAsAMissingOneNoTextIsDrawn) {
    // 5000 bytes keep the table directory but cut into the CFF table, so the fault is found from
    // the directory's ranges.
    write(FontLibrary::kDefaultFont, shippedBytes().substr(0, 5000));
    LogCapture log;
    EXPECT_EQ(FontLibrary::get().defaultFont(), nullptr);
    // With no default to stand in, a request for another font gets null as well, and the default's
    // fault is still logged just once.
    EXPECT_EQ(FontLibrary::get().font("fonts/Other.otf"), nullptr);
    EXPECT_EQ(log.count("ERROR: text: font 'NotoSansSC-Regular.otf' cannot be used: table 'CFF ' (bytes 244 to "
                        "162730) lies outside the file (5000 bytes)"),
              1);
}

}  // namespace
}  // namespace quiver
