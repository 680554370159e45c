// The quick JSON reader gives exactly nlohmann's values for what it reads, and gives up on what it leaves to
// nlohmann's parser, faulty text above all.

#include "platform/scene_io/quick_json.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace quiver {
namespace {

using Json = nlohmann::json;

// Alike in value and in kind: dump() tells an unsigned from a double of the same value.
void expectReadAsNlohmannReads(const std::string& text) {
    auto quick = readJsonQuickly(text);
    // The assertion returns from this helper alone, so the optional is never dereferenced empty
    // and the calling loop still goes on to its next text.
    ASSERT_TRUE(quick.has_value()) << text;
    Json expected = Json::parse(text);
    EXPECT_EQ(*quick, expected) << text;
    EXPECT_EQ(quick->dump(), expected.dump()) << text;
}

// The integers sit on both sides of where the kind changes: 18446744073709551615 is the largest
// unsigned 64-bit value and one more becomes a double, as does one below -9223372036854775808.
// Where an object repeats a key the last value wins, so the "a" written twice ends as {"b":2}.
TEST(QuickJsonTest, ReadsWhatNlohmannReadsAlike) {
    const char* texts[] = {
        "0",
        "-0",
        "7",
        "-7",
        "18446744073709551615",
        "18446744073709551616",
        "-9223372036854775808",
        "-9223372036854775809",
        "1.5",
        "-2.5e3",
        "1E2",
        "0.1",
        "1e-7",
        "123456789.125",
        "0.30000000000000004",
        "2.2250738585072014e-308",
        "5e-324",
        "1.7976931348623157e308",
        R"("plain")",
        R"("\"\\\/\b\f\n\r\t")",
        R"("\u00e9\u20ac\u0041")",
        "\"\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80\"",
        "true",
        "false",
        "null",
        "{}",
        "[]",
        " \t\r\n[ 1 , { \"a\" : [ ] } ]\n",
        R"({"a":1,"a":{"b":2}})",
        R"({"b":[1,{"c":null}],"a":"x"})",
        R"([[[[["deep"]]]]])",
    };
    for (const char* text : texts) expectReadAsNlohmannReads(text);
}

// Not every text here is faulty: the surrogate pair, the escaped NUL and the 300 nested arrays are
// valid JSON that the quick reader still hands on. An empty optional is therefore no verdict on
// the text.
TEST(QuickJsonTest, GivesUpOnWhatItLeavesToNlohmann) {
    const std::string texts[] = {
        "",
        "{",
        "[1,]",
        R"({"a":1,})",
        "01",
        "1.",
        "-",
        "+1",
        ".5",
        "1e",
        "tru",
        "nul",
        "[1] x",
        "{\"a\" 1}",
        R"("\ud83d\ude00")",
        R"("\u0000")",
        R"("\x")",
        "\"a\nb\"",
        "\"open",
        "\xEF\xBB\xBF{}",
        "1e400",
        "\"\x80\"",
        "\"\xED\xA0\x80\"",
        "\"\xC3\"",
        std::string(300, '[') + std::string(300, ']'),
    };
    for (const std::string& text : texts) EXPECT_FALSE(readJsonQuickly(text).has_value()) << text;
}

TEST(QuickJsonTest, ReadsEveryShippedJsonFileAsNlohmannReadsIt) {
    int files = 0;
    for (auto& entry : std::filesystem::recursive_directory_iterator(QUIVER_SOURCE_CONTENT_DIR)) {
        if (entry.path().extension() != ".json") continue;
        std::ifstream in(entry.path());
        std::stringstream text;
        text << in.rdbuf();
        // The helper's messages show the text alone; the trace adds which file it came from.
        SCOPED_TRACE(entry.path().string());
        expectReadAsNlohmannReads(text.str());
        ++files;
    }
    // An empty content folder would compare nothing and pass, so at least one file must have been
    // read.
    EXPECT_GT(files, 0);
}

}  // namespace
}  // namespace quiver
