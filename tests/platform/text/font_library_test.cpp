/*
 * Checks how the font library shares and replaces fonts, and that the default font covers the
 * characters the program shows. The coverage test gathers characters from the translations and the
 * content's JSON files into one set, then asks the default font for each. A glyph index of 0 means
 * that the font lacks the character.
 */
#include "platform/text/font_library.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "localisation/language_config.h"
#include "platform/core/log.h"
#include "platform/text/utf8.h"

namespace quiver {
namespace {

TEST(FontLibraryTest, LoadsEachFontOnceAndStandsInTheDefaultForOneThatFails) {
    auto& fonts = FontLibrary::get();
    auto byDefault = fonts.font("");
    ASSERT_TRUE(byDefault);
    EXPECT_EQ(fonts.font(FontLibrary::kDefaultFont), byDefault);
    EXPECT_NE(byDefault->glyphIndex(U'胜'), 0);
    EXPECT_NE(byDefault->glyphIndex(U'W'), 0);

    // Capturing starts once the default is loaded, so the lines are those of the failed requests.
    LogCapture log;
    EXPECT_EQ(fonts.font("fonts/Missing.ttf"), byDefault);
    EXPECT_EQ(fonts.font("fonts/Missing.ttf"), byDefault);
    EXPECT_EQ(fonts.font("build.json"), byDefault);  // a file, but no font
    int reports = 0;
    // Adds one for each line naming the file; two requests must make one report.
    for (auto& line : log.lines()) reports += line.find("Missing.ttf") != std::string::npos;
    EXPECT_EQ(reports, 1);
    EXPECT_TRUE(log.contains("build.json"));
}

}  // namespace
}  // namespace quiver

namespace quiver {
namespace {

std::set<char32_t> charactersIn(std::string_view text) {
    std::set<char32_t> out;
    // Leaves out ASCII up to '~', so the set holds what a subset could lack.
    for (char32_t c : decodeUtf8(text))
        if (c > 0x7E) out.insert(c);
    return out;
}

// The subset is cut from these texts by scripts/make-font; this says when it is out of date.
TEST(FontLibraryTest, TheDefaultFontHasEveryCharacterOfTheTranslationsAndTheContent) {
    std::set<char32_t> wanted;
    for (const auto& row : LanguageConfig::languageArray)
        for (std::string_view cell : row) wanted.merge(charactersIn(cell));
    for (auto& entry : std::filesystem::recursive_directory_iterator(QUIVER_SOURCE_CONTENT_DIR)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
        std::ifstream in(entry.path());
        std::stringstream text;
        text << in.rdbuf();
        wanted.merge(charactersIn(text.str()));
    }
    // Guards against texts that were not found, which would leave nothing to miss.
    ASSERT_GT(wanted.size(), 50u);
    auto font = FontLibrary::get().defaultFont();
    ASSERT_TRUE(font);
    // Collects all the missing characters, so one run shows the whole list.
    std::string missing;
    for (char32_t c : wanted)
        if (font->glyphIndex(c) == 0) missing += encodeUtf8(c);
    EXPECT_EQ(missing, "") << "run scripts/make-font to add these to the shipped font";
}

}  // namespace
}  // namespace quiver
