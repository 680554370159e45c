#include "platform/text/font_library.h"

#include <gtest/gtest.h>

#include "platform/core/log.h"

namespace quiver {
namespace {

TEST(FontLibraryTest, LoadsEachFontOnceAndStandsInTheDefaultForOneThatFails) {
    auto& fonts = FontLibrary::get();
    auto byDefault = fonts.font("");
    ASSERT_TRUE(byDefault);
    EXPECT_EQ(fonts.font(FontLibrary::kDefaultFont), byDefault);
    EXPECT_NE(byDefault->glyphIndex(U'胜'), 0);
    EXPECT_NE(byDefault->glyphIndex(U'W'), 0);

    LogCapture log;
    EXPECT_EQ(fonts.font("fonts/Missing.ttf"), byDefault);
    EXPECT_EQ(fonts.font("fonts/Missing.ttf"), byDefault);
    EXPECT_EQ(fonts.font("build.json"), byDefault);  // a file, but no font
    int reports = 0;
    for (auto& line : log.lines()) reports += line.find("Missing.ttf") != std::string::npos;
    EXPECT_EQ(reports, 1);
    EXPECT_TRUE(log.contains("build.json"));
}

}  // namespace
}  // namespace quiver
