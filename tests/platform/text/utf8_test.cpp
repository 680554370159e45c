/*
 * Decodes byte strings, valid and malformed, into code points, then sends single code points
 * through the encoder and back. A fault yields kReplacementCharacter and decoding goes on with
 * what follows.
 */
#include "platform/text/utf8.h"

#include <gtest/gtest.h>

namespace quiver {
namespace {

TEST(Utf8Test, DecodesValidSequencesAndReplacesEachFault) {
    struct Case {
        const char* name;
        std::string bytes;
        std::u32string expected;
    };
    const char32_t R = kReplacementCharacter;
    // The number of replacements matters: 0xC0 can start no sequence, so it and the byte after it
    // count separately, while a complete three-byte overlong form counts once. Some literals are
    // split because a hex escape would otherwise swallow the following letter.
    std::vector<Case> cases = {
        {"ascii", "Next", U"Next"},
        {"two, three and four bytes", "\xC3\xA9\xE8\x83\x9C\xF0\x9F\x8E\xAF", U"\u00E9\u80DC\U0001F3AF"},
        {"stray continuation",
         "a\x80"
         "b",
         {U'a', R, U'b'}},
        {"truncated at the end", "\xE8\x83", {R}},
        {"truncated before ascii", "\xE8\x83Z", {R, U'Z'}},
        {"overlong slash", "\xC0\xAF", {R, R}},
        {"overlong three-byte", "\xE0\x80\xAF", {R}},
        {"surrogate", "\xED\xA0\x80", {R}},
        {"past U+10FFFF", "\xF4\x90\x80\x80", {R}},
        {"invalid lead",
         "\xFF"
         "a",
         {R, U'a'}},
    };
    for (auto& c : cases) EXPECT_EQ(decodeUtf8(c.bytes), c.expected) << c.name;
}

TEST(Utf8Test, EncodeRoundTripsEveryPlane) {
    // These values sit on both sides of each change in encoded length: 0x7F and 0x80, 0x7FF and
    // 0x800, 0xFFFF and 0x10000.
    for (char32_t cp : {U'A', char32_t(0x7F), char32_t(0x80), char32_t(0x7FF), char32_t(0x800), char32_t(0x80DC),
                        char32_t(0xFFFF), char32_t(0x10000), char32_t(0x10FFFF)})
        EXPECT_EQ(decodeUtf8(encodeUtf8(cp)), std::u32string(1, cp)) << unsigned(cp);
    // A surrogate is not a character of its own, so it comes back as one replacement.
    EXPECT_EQ(decodeUtf8(encodeUtf8(0xD800)), std::u32string(1, kReplacementCharacter));
}

}  // namespace
}  // namespace quiver
