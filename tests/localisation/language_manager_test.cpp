// The language state: host codes to language types, the first-match lookup in
// both authoring languages, the on-load steps of a first and a second manager,
// the sprite folders' precedence and a host that does not answer.

#include "localisation/language_manager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "localisation/language_config.h"
#include "localisation/localisation_fixture.h"
#include "platform/core/instance.h"
#include "platform/core/log.h"
#include "support/recorder.h"

namespace quiver {
namespace {

using test::kChineseCode;
using test::kEnglishCode;
using test::loadManagerFor;
using test::LocalisationContent;

// The languagType field holds the raw host code, and getLanguageType turns it into a type from 1
// to 8. Type 1 is Chinese and type 2 English, which is also the answer for codes without a type of
// their own, such as 4, 14 or -1.
TEST(LanguageManagerTest, HostCodesGiveLanguageTypesAtEveryCall) {
    struct Case {
        int hostCode;
        int languageType;
    };
    LocalisationContent content;
    auto manager = loadManagerFor(kEnglishCode, false);
    for (auto c :
         {Case{1, 1}, Case{0, 2}, Case{2, 3}, Case{10, 4}, Case{9, 5}, Case{3, 6}, Case{13, 7}, Case{8, 8}, Case{4, 2},
          Case{5, 2}, Case{6, 2}, Case{7, 2}, Case{11, 2}, Case{12, 2}, Case{14, 2}, Case{-1, 2}}) {
        SCOPED_TRACE("host code " + std::to_string(c.hostCode));
        manager->languagType = c.hostCode;  // nothing is cached between calls
        EXPECT_EQ(LanguageManager::getLanguageType(), c.languageType);
    }
}

// Two choices are tested together: the authoring language picks the column to search, and the
// player's language picks the column to answer from. For example, {true, 2, "暂停"} searches the
// Chinese column, and host code 2 is type 3, which has no column, so the matched row answers
// "PAUSE". Where a text occurs in several rows, the lowest row wins, so reordering the table can
// change these answers.
TEST(LanguageManagerTest, TheLookupReturnsTheFirstMatchingRowsColumnForThePlayer) {
    struct Case {
        bool authoredInChinese;
        int hostCode;
        const char* text;
        const char* expected;
    };
    const Case cases[] = {
        // Authored in English: only Chinese players see changed texts.
        {false, kChineseCode, "Top Girl", "时尚女孩"},  // row 6, not row 49
        {false, kChineseCode, "Pistol", "手枪"},        // row 17, not row 39
        {false, kChineseCode, "PAUSE", "暂停"},
        {false, kChineseCode, "Pause", "Pause"},    // case-sensitive
        {false, kChineseCode, "PAUSE ", "PAUSE "},  // the whole text
        {false, kChineseCode, "加载", "BG"},        // row 29's columns are swapped
        {false, kChineseCode, "None", "无"},
        {false, kEnglishCode, "PAUSE", "PAUSE"},
        {false, 9, "PAUSE", "PAUSE"},           // type 5
        {false, kEnglishCode, "暂停", "暂停"},  // the Chinese column is not searched
        // Authored in Chinese: English players get the English texts.
        {true, kEnglishCode, "女战士", "Soldier Woman"},  // row 4, not rows 44 or 53
        {true, kEnglishCode, "帽子", "Work Hat"},         // row 135, not row 149
        {true, kEnglishCode, "简单", "Easy Room"},
        {true, kEnglishCode, "BG", "加载"},
        {true, kEnglishCode, "PAUSE", "PAUSE"},  // the English column is not searched
        {true, kChineseCode, "暂停", "暂停"},
        {true, kChineseCode, "皮斯特尔", "皮斯特尔"},
        // Types 3 to 8 have no column: a matched row answers in English.
        {true, 2, "暂停", "PAUSE"},
        {true, 8, "帽子", "Work Hat"},
        {false, 13, "PAUSE", "PAUSE"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.authoredInChinese ? "Chinese" : "English") + " scenes, host code " +
                     std::to_string(c.hostCode) + ", text " + c.text);
        // State is cleared before the new content is set up and the manager loads, so a search
        // column chosen by the previous case cannot carry over.
        ProcessState::reset();
        LocalisationContent content;
        loadManagerFor(c.hostCode, c.authoredInChinese);
        EXPECT_EQ(LanguageManager::getLanguageText(c.text), c.expected);
    }
}

// The eight host codes give the types 1 to 8 in order, each tried with both search columns.
// "PAUSE\n" differs from a table text only by its line break and must still miss, because texts
// are compared whole and not trimmed.
TEST(LanguageManagerTest, TextsNoRowHoldsComeBackUnchangedForEveryLanguageType) {
    LocalisationContent content;
    for (bool chinese : {false, true}) {
        for (int hostCode : {1, 0, 2, 10, 9, 3, 13, 8}) {
            SCOPED_TRACE(std::to_string(hostCode) + (chinese ? " Chinese scenes" : " English scenes"));
            ProcessState::reset();
            content.use();
            loadManagerFor(hostCode, chinese);
            for (const char* text : {"", "Next", "下一关", "PAUSE\n"})
                EXPECT_EQ(LanguageManager::getLanguageText(text), text);
        }
    }
}

// Column 0 is the version, 1 the Chinese text and 2 the English text. Row 29 has its two texts
// swapped, and the lookup tests above count on that as well as on the row order.
TEST(LanguageManagerTest, TheTableHoldsItsRowsAsVersionChineseEnglish) {
    const auto& rows = LanguageConfig::languageArray;
    ASSERT_EQ(rows.size(), 155u);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE("row " + std::to_string(i));
        EXPECT_EQ(rows[i][0], "1.0");
        EXPECT_FALSE(rows[i][1].empty());
        EXPECT_FALSE(rows[i][2].empty());
        bool asciiEnglish = true;
        // With a signed char, UTF-8 bytes from 0x80 up would be negative and pass as ASCII;
        // unsigned char keeps the comparison correct.
        for (unsigned char ch : rows[i][2]) asciiEnglish = asciiEnglish && ch < 0x80;
        EXPECT_EQ(asciiEnglish, i != 29) << "only row 29 holds Chinese in its English column";
    }
    EXPECT_EQ(rows[29][1], "BG");
    EXPECT_EQ(rows[154][2], "Sun Glasses");
    EXPECT_TRUE(LanguageConfig::arlarr.empty());
}

TEST(LanguageManagerTest, OnLoadAsksTheHostOnceKeepsItsObjectAndLoadsTheFolders) {
    LocalisationContent content;
    content.sprite("chinese/UI 2.0/2.0/next", 4, 4);
    LogCapture log;
    auto& host = ScriptedHost::install();
    // The answer must be in place before the manager loads, because the host is asked during that
    // load and only then.
    host.answer("getLanguageType", 9);
    auto manager = test::loadManager(false);
    EXPECT_EQ(LanguageManager::_instance.get(), manager);
    EXPECT_EQ(manager->languagType, 9);
    EXPECT_EQ(host.calls(), std::vector<std::string>{"activity.getLanguageType()"});
    EXPECT_TRUE(manager->object()->keptAcrossLoads());
    EXPECT_EQ(log.lines().front(), "====Awake===000=");
    // Set, with the one sprite of the last folder; a load that stops early leaves it without a
    // value.
    ASSERT_TRUE(manager->spriteArr.has_value());
    EXPECT_EQ(manager->spriteArr->size(), 1u);
    // changeType is the number of the column searched: 2, the English one, for a manager without
    // isChinese.
    EXPECT_EQ(LanguageManager::changeType.get(), 2);

    test::loadSceneText(R"({"objects": [{"name": "Other"}]})");
    // Code 9 gives type 5. This scene brings no manager of its own, so the answer has to come from
    // the first one.
    EXPECT_EQ(LanguageManager::getLanguageType(), 5);  // the manager survived the scene load
}

// The search column is shared between managers, while the host code belongs to each. The second
// manager therefore leaves a lasting change although its object goes: changeType moves from 2 to
// 1, but the player's type is still the first manager's 2. "暂停" is now found in the Chinese column
// and answers "PAUSE", and "PAUSE" itself no longer matches any row.
TEST(LanguageManagerTest, ASecondManagerWithIsChineseSwitchesTheSearchColumnAndGoesAtTheEndOfItsFrame) {
    LocalisationContent content;
    content.sprite("chinese/UI 2.0/2.0/next", 4, 4);
    auto& host = ScriptedHost::install();
    host.answer("getLanguageType", kEnglishCode);
    auto first = test::loadManager(false);
    EXPECT_EQ(LanguageManager::getLanguageText("暂停"), "暂停");

    host.answer("getLanguageType", kChineseCode);
    LogCapture log;
    auto second = test::loadManager(true);
    // The copy ran its whole on-load step into its own fields.
    EXPECT_EQ(log.count("====Awake===000="), 1);
    EXPECT_EQ(second->languagType, kChineseCode);
    EXPECT_TRUE(second->spriteArr.has_value());
    EXPECT_EQ(second->ht.size(), 1u);
    // Destruction waits for the end of the frame, so the Ref is still valid here and turns false
    // only after runFrames.
    EXPECT_TRUE(second);
    test::runFrames(1);
    EXPECT_FALSE(second) << "the second manager's object is destroyed at the end of the frame";
    EXPECT_TRUE(first);
    EXPECT_EQ(LanguageManager::_instance.get(), first);
    EXPECT_EQ(LanguageManager::getLanguageType(), 2) << "the first manager's host code stays";
    EXPECT_EQ(LanguageManager::changeType.get(), 1);
    EXPECT_EQ(LanguageManager::getLanguageText("暂停"), "PAUSE");
    EXPECT_EQ(LanguageManager::getLanguageText("PAUSE"), "PAUSE");
}

// Seven sprites share five names, as shared and wide occur twice. The map is keyed by the bare
// name and keeps the earlier folder's sprite: shared from Textures, wide from UI 2.0. The list is
// replaced rather than extended, so it ends up with the three sprites of UI 2.0/2.0 alone,
// including the wide that the map passed over.
TEST(LanguageManagerTest, TheSpriteMapKeepsTheFirstFolderOfANameAndSpriteArrTheLastFolderOnly) {
    LocalisationContent content;
    content.sprite("chinese/Textures/shared", 3, 3);
    content.sprite("chinese/Textures/LevelIcon/level", 6, 6);
    content.sprite("chinese/UI 2.0/shared", 5, 5);
    content.sprite("chinese/UI 2.0/wide", 7, 2);
    content.sprite("chinese/UI 2.0/2.0/b", 2, 2);
    content.sprite("chinese/UI 2.0/2.0/a", 1, 1);
    content.sprite("chinese/UI 2.0/2.0/wide", 9, 2);
    auto manager = loadManagerFor(kChineseCode, false);

    EXPECT_EQ(manager->ht.size(), 5u);
    EXPECT_EQ(manager->ht.at("shared"), content.load("chinese/Textures/shared"));
    EXPECT_EQ(manager->ht.at("wide"), content.load("chinese/UI 2.0/wide"));
    EXPECT_EQ(manager->ht.at("level"), content.load("chinese/Textures/LevelIcon/level"));
    ASSERT_TRUE(manager->spriteArr.has_value());
    // The sprites come in name order, a before b, although b was added first.
    EXPECT_EQ(*manager->spriteArr,
              (std::vector<SpriteRef>{content.load("chinese/UI 2.0/2.0/a"), content.load("chinese/UI 2.0/2.0/b"),
                                      content.load("chinese/UI 2.0/2.0/wide")}));
}

// An empty list differs from one never created: the last folder was read and held nothing, so
// spriteArr has a value. The icon one folder up still reaches the map.
TEST(LanguageManagerTest, AnEmptyLastFolderLeavesSpriteArrEmpty) {
    LocalisationContent content;
    content.sprite("chinese/UI 2.0/icon", 3, 3);
    auto manager = loadManagerFor(kChineseCode, false);
    ASSERT_TRUE(manager->spriteArr.has_value());
    EXPECT_TRUE(manager->spriteArr->empty());
    EXPECT_EQ(manager->ht.size(), 1u);
}

// The load step stops where the host fails to answer. By then the first log line is written and
// _instance is set, so queries still work and answer type 1, but the sprite folders have not been
// read.
TEST(LanguageManagerTest, WithoutAHostTheTypeIsChineseTheMapEmptyAndSpriteArrNeverCreated) {
    struct Case {
        const char* name;
        bool scripted;  // a scripted host that fails, or no host application at all
    };
    for (auto c : {Case{"absent host", false}, Case{"failing host", true}}) {
        SCOPED_TRACE(c.name);
        ProcessState::reset();
        LocalisationContent content;
        // With a sprite on disk, an empty map shows that the folders were never loaded, not that
        // they were empty.
        content.sprite("chinese/UI 2.0/2.0/icon", 3, 3);
        if (c.scripted) ScriptedHost::install().failOn("getLanguageType", "no such method");
        LogCapture log;
        auto manager = test::loadManager(false);
        EXPECT_EQ(LanguageManager::_instance.get(), manager);
        EXPECT_EQ(LanguageManager::getLanguageType(), 1);
        EXPECT_TRUE(manager->ht.empty());
        EXPECT_FALSE(manager->spriteArr.has_value());
        ASSERT_EQ(log.lines().size(), 2u);
        EXPECT_EQ(log.lines()[0], "====Awake===000=");
        // A search from position 0 that returns 0 means the line starts with this text; the rest
        // of the message is left open.
        EXPECT_EQ(log.lines()[1].rfind("ERROR: LanguageManager.onLoad", 0), 0u) << log.lines()[1];
    }
}

// With no manager loaded, both queries throw to the caller instead of assuming a language or
// handing the text back unchanged.
TEST(LanguageManagerTest, QueriesWithoutAManagerEndWithAClearError) {
    EXPECT_THROW(LanguageManager::getLanguageType(), MissingInstanceError);
    EXPECT_THROW(LanguageManager::getLanguageText("PAUSE"), MissingInstanceError);
}

}  // namespace
}  // namespace quiver
