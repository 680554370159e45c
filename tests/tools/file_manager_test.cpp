// The text harvesting operations: rows written exactly, one per new text, the
// numeric texts skipped, the collected set filled before the write switch is
// consulted, and file-system errors handed to the caller.

#include "tools/file_manager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "localisation/localisation_fixture.h"
#include "platform/ui/text.h"
#include "temp_project.h"

namespace quiver {
namespace {

namespace fs = std::filesystem;
using testing_tools::readBytes;

// The UTF-8 byte-order mark, expected once at the start of a file that was missing or empty before
// the first row.
const std::string kBom = "\xEF\xBB\xBF";

// One row per text, each with its own line break: PAUSE gives {"1.0","","PAUSE"}, and the text
// goes in unescaped, as the harvest writes it.
std::string rows(const std::vector<std::string>& texts) {
    std::string out;
    for (auto& t : texts) out += "{\"1.0\",\"\",\"" + t + "\"},\n";
    return out;
}

// A panel whose text widgets hold `texts` in walking order; every other one is hidden.
Ref<SceneObject> panelWith(const std::vector<std::string>& texts, const std::string& name = "Panel") {
    auto panel = World::get().create(name);
    for (std::size_t i = 0; i < texts.size(); ++i) {
        auto widget = World::get().create("t" + std::to_string(i), panel);
        widget->addComponent<Text>()->text = texts[i];
        // Hides the widgets at odd positions. In the first test Next is at position 5 and still
        // gets its row, which shows that hidden widgets are harvested too.
        if (i % 2) widget->setActive(false);
    }
    return panel;
}

class FileManagerTest : public testing::Test {
protected:
    void SetUp() override { ScriptedHost::install().answer("getLanguageType", test::kEnglishCode); }
    // on sets the manager's printTextArrr switch. The manager is kept in the fixture so that a
    // test can flip the switch or destroy the object later.
    Ref<LanguageManager> managerWriting(bool on) {
        manager = test::loadManager(false, "", on);
        return manager;
    }

    // Must stay above file, because members are initialised in the order of declaration and file
    // is built from content.root().
    test::LocalisationContent content;
    std::string file = (content.root() / "languageconfig.txt").string();
    Ref<LanguageManager> manager;
};

TEST_F(FileManagerTest, APanelGivesOneRowPerNewTextThatIsNotNumeric) {
    managerWriting(true);
    // Of the six texts, "12", "-3.5" and the empty one count as numeric and the second PAUSE is
    // already collected, so two rows remain.
    FileManager::partText(panelWith({"PAUSE", "12", "", "PAUSE", "-3.5", "Next"}), file);
    EXPECT_EQ(readBytes(file), kBom + rows({"PAUSE", "Next"}));
    EXPECT_EQ(FileManager::addht->size(), 2u);
    EXPECT_EQ(FileManager::addht->at("PAUSE"), "");

    // A different panel with the same texts: what counts as new depends on the text, not on the
    // widget that holds it.
    FileManager::partText(panelWith({"PAUSE", "Next"}, "Again"), file);
    EXPECT_EQ(readBytes(file), kBom + rows({"PAUSE", "Next"})) << "a second run writes nothing";
}

TEST_F(FileManagerTest, TextsAreWrittenAsTheyAreWithoutEscaping) {
    managerWriting(true);
    // "1.2.3" and "Level 1" contain digits but are not numeric, so they must get rows. The text
    // with a line break makes a row that spans two lines.
    const std::vector<std::string> texts = {"Say \"hi\"", "back\\slash", "two\nlines", "暂停", "1.2.3", "Level 1"};
    FileManager::partText(panelWith(texts), file);
    EXPECT_EQ(readBytes(file), kBom + rows(texts));
}

TEST_F(FileManagerTest, AFreshHarvestDropsTheFileButNotTheCollectedTexts) {
    managerWriting(true);
    auto panel = panelWith({"PAUSE", "Next"});
    FileManager::partText(panel, file);
    // Deletes the file but leaves addht alone and harvests nothing from the panel, so the file is
    // still absent afterwards.
    FileManager::addRootText(panel, file);
    EXPECT_FALSE(fs::exists(file));
    FileManager::partText(panel, file);
    EXPECT_FALSE(fs::exists(file)) << "texts harvested earlier in the process are not written again";
    FileManager::partText(panelWith({"PAUSE", "Retry"}, "More"), file);
    EXPECT_EQ(readBytes(file), kBom + rows({"Retry"}));
    // A file that cannot exist because its folder is missing is no error when it is to be dropped,
    // and an empty panel reference is accepted.
    EXPECT_NO_THROW(FileManager::addRootText({}, (content.root() / "no" / "such" / "file.txt").string()));
}

TEST_F(FileManagerTest, WhileWritingIsOffTextsAreCollectedAndNeverWrittenLater) {
    struct Case {
        const char* name;
        bool manager;
    };
    for (auto c : {Case{"switch off", true}, Case{"no manager", false}}) {
        SCOPED_TRACE(c.name);
        // The listener resets the state around a whole test, so the second case has to clear addht
        // by itself. The content is then put in use again.
        ProcessState::reset();
        content.use();
        ScriptedHost::install();
        if (c.manager) managerWriting(false);
        FileManager::partText(panelWith({"PAUSE", "Next"}), file);
        EXPECT_FALSE(fs::exists(file));
        EXPECT_EQ(FileManager::addht->size(), 2u);

        if (!c.manager) managerWriting(true);
        manager->printTextArrr = true;
        FileManager::partText(panelWith({"PAUSE", "Next", "Retry"}, "Later"), file);
        // PAUSE and Next were collected while writing was off, so they count as known and get no
        // row once it is on.
        EXPECT_EQ(readBytes(file), kBom + rows({"Retry"}));
        // Both cases share the path, and the next one starts by expecting no file there.
        fs::remove(file);
    }
}

TEST_F(FileManagerTest, WritingStopsWithTheManagersObject) {
    managerWriting(true);
    // The fixture still holds its reference to the manager, so WriteFile must treat a manager
    // whose object is destroyed like none at all.
    World::get().destroyImmediate(manager->object());
    FileManager::WriteFile(file, "row");
    EXPECT_FALSE(fs::exists(file));
}

TEST_F(FileManagerTest, AnExistingFileIsAppendedToWithoutASecondByteOrderMark) {
    managerWriting(true);
    // An empty file is treated like a new one and gets the mark. The file with "older" in it
    // further down has content, so none is added.
    testing_tools::writeBytes(file, "");
    FileManager::WriteFile(file, "first");
    FileManager::WriteFile(file, "second");
    EXPECT_EQ(readBytes(file), kBom + "first\nsecond\n");
    testing_tools::writeBytes(file, "older\n");
    FileManager::WriteFile(file, "third");
    EXPECT_EQ(readBytes(file), "older\nthird\n");
}

TEST_F(FileManagerTest, AFileSystemErrorReachesTheCallerAndStopsTheHarvest) {
    managerWriting(true);
    // "E:" is an ordinary folder name here, and nobody has created it, so opening the file fails.
    const std::string missing = (content.root() / "E:" / "languageconfig.txt").string();
    try {
        FileManager::partText(panelWith({"PAUSE", "Next"}), missing);
        FAIL() << "expected a file-system error";
    } catch (const fs::filesystem_error& e) {
        EXPECT_EQ(e.code(), std::errc::no_such_file_or_directory);
        EXPECT_EQ(e.path1(), fs::path(missing));
    }
    // A text enters addht before its row is written, so a failed write leaves it marked as known
    // and a later harvest will skip it.
    EXPECT_EQ(FileManager::addht->count("PAUSE"), 1u) << "the text being written stays collected";
    EXPECT_EQ(FileManager::addht->count("Next"), 0u) << "the rest of the panel is not harvested";
}

TEST(FileManagerIsNumericTest, SignDigitsPointDigitsWithUnicodeDigitsAndOneFinalLineBreak) {
    struct Case {
        const char* text;
        bool numeric;
    };
    // The sign, the digits on either side, the point and one final "\n" are all optional, so even
    // "", "+" and "." pass. A second line break, a "\r" or a byte that is not valid UTF-8 fails.
    const Case cases[] = {
        {"", true},        {"12", true},      {"-3.5", true},     {"+.5", true},
        {"7.", true},      {".", true},       {"+", true},        {"-", true},
        {"12\n", true},    {"\n", true},      {"٣.١٤", true},  // Arabic-Indic
        {"۱۲", true},      {"१२.५", true},    {"১২", true},    // Extended Arabic-Indic, Devanagari, Bengali
        {"１２３", true},  {"-๓", true},      {"𝟙𝟚", true},    // fullwidth, Thai, mathematical double-struck
        {"1.2.3", false},  {"A1", false},     {"Level 1", false}, {"12\n\n", false},
        {"12\r\n", false}, {"\n12", false},   {"1 2", false},     {"+-1", false},
        {"1e5", false},    {"²", false},      {"½", false},       {"Ⅻ", false},  // No and Nl are not decimal digits
        {"一二", false},   {"12\xFF", false}, {"PAUSE", false},
    };
    for (const auto& c : cases) EXPECT_EQ(FileManager::IsNumeric(c.text), c.numeric) << "'" << c.text << "'";
}

TEST(FileManagerIsNumericTest, EveryDigitBlockCountsWhileItsNeighboursDoNot) {
    // The zero and nine of a few blocks, and the code points around them.
    for (char32_t zero : {0x30, 0x660, 0x6F0, 0x966, 0x9E6, 0xE50, 0xFF10, 0x1D7CE}) {
        EXPECT_TRUE(FileManager::isDecimalDigit(zero)) << std::hex << unsigned(zero);
        EXPECT_TRUE(FileManager::isDecimalDigit(zero + 9)) << std::hex << unsigned(zero);
        // Only the lower neighbour is checked here. The upper one would fail for 0x1D7CE, because
        // the mathematical digit sets follow one another and 0x1D7D8 is the zero of the next set.
        EXPECT_FALSE(FileManager::isDecimalDigit(zero - 1)) << std::hex << unsigned(zero);
    }
    // The code points right after the ASCII nine (0x39) and the fullwidth nine (0xFF19).
    EXPECT_FALSE(FileManager::isDecimalDigit(0x3A));
    EXPECT_FALSE(FileManager::isDecimalDigit(0xFF1A));
}

}  // namespace
}  // namespace quiver
