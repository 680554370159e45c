// A number worded in the player's language: the pattern through the table,
// the settings value in every "{n}", the pattern as written without a
// language manager.

#include "localisation/numbered_text.h"

#include <gtest/gtest.h>

#include "localisation/localisation_fixture.h"
#include "platform/core/settings.h"
#include "support/recorder.h"

namespace quiver {
namespace {

TEST(NumberedTextTest, EveryMarkTakesTheNumber) {
    struct Case {
        const char* pattern;
        int number;
        const char* expected;
    };
    // Both marks in "{n}/{n}" are replaced and the minus sign is kept, giving "-1/-1". An unclosed
    // "{n" is not a mark and stays as written, and an empty pattern gives an empty text.
    for (auto c : {Case{"Level {n}", 3, "Level 3"}, Case{"第 {n} 关", 12, "第 12 关"}, Case{"{n}/{n}", -1, "-1/-1"},
                   Case{"no mark", 5, "no mark"}, Case{"{n", 5, "{n"}, Case{"", 5, ""}}) {
        SCOPED_TRACE(c.pattern);
        EXPECT_EQ(NumberedText::worded(c.pattern, c.number), c.expected);
    }
}

TEST(NumberedTextTest, TheLevelLabelReadsInThePlayersLanguageOnItsFirstFrame) {
    struct Case {
        const char* name;
        int hostCode;  // -2: no language manager
        const char* expected;
    };
    for (auto c : {Case{"an English phone", test::kEnglishCode, "Level 4"},
                   Case{"a Chinese phone", test::kChineseCode, "第 4 关"}, Case{"no manager", -2, "Level 4"}}) {
        SCOPED_TRACE(c.name);
        // The reset comes first in each round, so a manager from the previous row cannot answer in
        // the "no manager" row. The content is built after it because its constructor points the
        // resource store and scene loader at the new folder.
        ProcessState::reset();
        test::LocalisationContent content;
        if (c.hostCode != -2) test::loadManagerFor(c.hostCode, false);
        Settings::get().setInt("levelnumber", 4);
        auto o = World::get().create("LevelLabel");
        auto label = o->addComponent<RichTextLabel>();
        // This start text matches none of the expected ones, so the check passes only if the
        // component has written the label by the end of its first frame.
        label->text = "- 4";
        auto numbered = o->addComponent<NumberedText>();
        numbered->label = label;
        numbered->pattern = "Level {n}";
        test::runFrames(1);
        EXPECT_EQ(label->text, c.expected);
    }
}

}  // namespace
}  // namespace quiver
