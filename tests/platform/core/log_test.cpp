// Every log write is one line, whatever it was given; values from outside go
// in escaped so that they read back exactly, and cut with their length.

#include "platform/core/log.h"

#include <gtest/gtest.h>

#include <string>

namespace quiver {
namespace {

TEST(LogTest, EveryWriteIsOneLineWithControlsEscapedAndUtf8KeptAsGiven) {
    struct Case {
        const char* what;
        std::string given;
        std::string written;
    };
    const Case cases[] = {
        {"plain text", "scene 0 loading: scenes/startup.json", "scene 0 loading: scenes/startup.json"},
        {"a line break", "one\nERROR: forged", "one\\nERROR: forged"},
        {"carriage return and tab", "a\r\nb\tc", "a\\r\\nb\\tc"},
        {"a terminal escape and DEL", "\x1b[31mred\x7f", "\\x1B[31mred\\x7F"},
        {"a NUL", std::string("a\0b", 3), "a\\x00b"},
        {"Chinese and symbols", "胜利 ✓ — ok", "胜利 ✓ — ok"},
        {"a C1 line break (NEL)", "a\xC2\x85z", "a\\u0085z"},
        {"the line and paragraph separators", "a\xE2\x80\xA8z\xE2\x80\xA9", "a\\u2028z\\u2029"},
        {"bytes that are not UTF-8", "bad \xFF\xC3(", "bad \\xFF\\xC3("},
        {"an overlong form and a surrogate", "\xC0\xAF \xED\xA0\x80", "\\xC0\\xAF \\xED\\xA0\\x80"},
        {"a sequence cut at the end", "end \xE8\x83", "end \\xE8\\x83"},
        {"backslashes, kept in a line", "C:\\games\\quiver", "C:\\games\\quiver"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        LogCapture log;
        Log::write(c.given);
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_EQ(log.lines()[0], c.written);
    }
    LogCapture log;
    Log::error("a\nb");
    EXPECT_EQ(log.lines(), std::vector<std::string>{"ERROR: a\\nb"});
}

TEST(LogTest, AValueReadsBackExactlyAndALongOneIsCutWithItsLength) {
    EXPECT_EQ(Log::value("ADManager"), "ADManager");
    // A real line break and a backslash before an n stay apart.
    EXPECT_EQ(Log::value("a\nb"), "a\\nb");
    EXPECT_EQ(Log::value("a\\nb"), "a\\\\nb");

    std::string huge(size_t(16) << 20, 'A');
    EXPECT_EQ(Log::value(huge), std::string(Log::kMaxValueBytes, 'A') + "…(16777216 bytes)");
    std::string exactly(Log::kMaxValueBytes, 'b');
    EXPECT_EQ(Log::value(exactly), exactly);
    // The cut falls between characters: 胜 is three bytes and would straddle it.
    std::string straddling = std::string(Log::kMaxValueBytes - 1, 'c') + "胜胜";
    EXPECT_EQ(Log::value(straddling), std::string(Log::kMaxValueBytes - 1, 'c') + "…(261 bytes)");
    // The start of a longer value, cut elsewhere, says the whole one's length.
    EXPECT_EQ(Log::value("ping", 1000), "ping…(1000 bytes)");
}

}  // namespace
}  // namespace quiver
