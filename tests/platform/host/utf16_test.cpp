/*
 * Converts text between UTF-8 and UTF-16 and compares the exact units, for well-formed text and
 * for broken input, which turns into U+FFFD instead of failing.
 */
#include "platform/host/utf16.h"

#include <gtest/gtest.h>

#include <string>

namespace quiver {
namespace {

TEST(Utf16Test, TextRoundTripsWithSurrogatePairsOutsideTheBasicPlane) {
    struct Case {
        std::string utf8;
        std::u16string utf16;
    };
    // The emoji is U+1F3AF. Less 0x10000 that leaves 0xF3AF, whose upper ten bits 0x3C give D83C
    // and lower ten 0x3AF give DFAF.
    for (auto& c :
         {Case{"", u""}, Case{"Reward for success", u"Reward for success"}, Case{"成功获得奖励", u"成功获得奖励"},
          Case{"é€", u"é€"}, Case{"🎯x", std::u16string{char16_t(0xD83C), char16_t(0xDFAF), u'x'}}}) {
        SCOPED_TRACE(c.utf8);
        EXPECT_EQ(Utf16::fromUtf8(c.utf8), c.utf16);
        EXPECT_EQ(Utf16::toUtf8(c.utf16), c.utf8);
    }
}

TEST(Utf16Test, MalformedInputBecomesReplacementCharacters) {
    struct Case {
        const char* name;
        std::string utf8;
        std::u16string utf16;
    };
    // In these cases each rejected byte gives one U+FFFD: two for the cut sequence, three for the
    // surrogate.
    for (auto& c :
         {Case{"stray continuation",
               "a\x80"
               "b",
               u"a\uFFFDb"},
          Case{"truncated at the end", "a\xE6\x88", u"a\uFFFD\uFFFD"}, Case{"overlong", "\xC0\xAF", u"\uFFFD\uFFFD"},
          Case{"encoded surrogate", "\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},
          Case{"beyond U+10FFFF", "\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"}}) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Utf16::fromUtf8(c.utf8), c.utf16);
    }
    // The literal is split because "\xBDb" would read as one escape.
    EXPECT_EQ(Utf16::toUtf8(std::u16string{u'a', char16_t(0xD800), u'b'}), "a\xEF\xBF\xBD"
                                                                           "b");
    EXPECT_EQ(Utf16::toUtf8(std::u16string{char16_t(0xDC00)}), "\xEF\xBF\xBD");
}

}  // namespace
}  // namespace quiver
