/*
 * Parses a table of markup strings and compares each resulting run with the expected text, colour,
 * size and weight. Recognised tags disappear and restyle the text after them, while unknown tags
 * and bad values remain as literal text.
 */
#include "platform/text/rich_text.h"

#include <gtest/gtest.h>

namespace quiver {
namespace {

TEST(RichTextTest, TagsBecomeStyledRunsAndEverythingElseStaysText) {
    // Supplies the style wherever no tag overrides it, and the size that percentages refer to.
    const TextRun base{"", 36, {1, 1, 1, 1}, false};
    const Color red{1, 0, 0, 1}, green{0, 1, 0, 1}, white{1, 1, 1, 1};
    struct Expected {
        std::string text;
        Color color;
        float size;
        bool bold;
    };
    struct Case {
        std::string markup;
        std::vector<Expected> runs;
    };
    // Three-digit colours double each digit, an eight-digit one ends in alpha (0x80 gives 128 /
    // 255), and 50% of 36 is 18. Tags may close out of order: after </b> the red stays until
    // </color>. A closing tag is dropped even when its opening tag was refused and kept as text.
    std::vector<Case> cases = {
        {"plain", {{"plain", white, 36, false}}},
        {"x<color=#ff0000>12</color>y", {{"x", white, 36, false}, {"12", red, 36, false}, {"y", white, 36, false}}},
        {"<color=#0F0>g</color>", {{"g", green, 36, false}}},
        {"<color=#ff000080>h", {{"h", {1, 0, 0, 128 / 255.0f}, 36, false}}},
        {"<color=red>r", {{"r", red, 36, false}}},
        {"<color=\"red\">q", {{"q", red, 36, false}}},
        {"<size=40>big</size>", {{"big", white, 40, false}}},
        {"<size=50%>half", {{"half", white, 18, false}}},
        {"<b>bold</b> not", {{"bold", white, 36, true}, {" not", white, 36, false}}},
        {"<i>slanted</i>", {{"slanted", white, 36, false}}},
        {"<b><color=red>a</b>b</color>c", {{"a", red, 36, true}, {"b", red, 36, false}, {"c", white, 36, false}}},
        {"a < b <3 <color=nope>x</color> <wave>", {{"a < b <3 <color=nope>x <wave>", white, 36, false}}},
        {"</b>stray", {{"stray", white, 36, false}}},
        {"<size=0>zero", {{"<size=0>zero", white, 36, false}}},
        {"", {}},
    };
    for (auto& c : cases) {
        auto runs = parseRichText(c.markup, base);
        // Stops here on a mismatch, because the loop below indexes both lists with the same i.
        ASSERT_EQ(runs.size(), c.runs.size()) << c.markup;
        for (size_t i = 0; i < runs.size(); ++i) {
            EXPECT_EQ(runs[i].text, c.runs[i].text) << c.markup;
            EXPECT_EQ(runs[i].color, c.runs[i].color) << c.markup << " run " << i;
            EXPECT_FLOAT_EQ(runs[i].pixelSize, c.runs[i].size) << c.markup << " run " << i;
            EXPECT_EQ(runs[i].bold, c.runs[i].bold) << c.markup << " run " << i;
        }
    }
}

}  // namespace
}  // namespace quiver
