// The settings store: defaults, persistence, atomic replacement, and a file
// that cannot be read kept aside rather than lost.

#include "platform/core/settings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/core/log.h"

namespace quiver {
namespace {

namespace fs = std::filesystem;

class SettingsTest : public testing::Test {
protected:
    // The running test's name is part of the path, so tests of this suite running side by side do
    // not share a folder. googletest sets the current test before it constructs the fixture, which
    // makes the name available to this initialiser.
    fs::path dir = fs::temp_directory_path() /
                   ("quiver-settings-" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
    void SetUp() override {
        // A run that stopped before TearDown may have left files here, and an old settings file
        // would change what open finds.
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // caller goes on. Binary mode keeps the bytes as given.
    void writeFile(const fs::path& p, const std::string& text) { std::ofstream(p, std::ios::binary) << text; }
    std::string readFile(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        // A file that cannot be opened reads as an empty string, so a missing file shows up as a
        // failed comparison.
        return {std::istreambuf_iterator<char>(in), {}};
    }
};

TEST_F(SettingsTest, ValuesSurviveAReopenAndMissingKeysGiveTheDefault) {
    auto& s = Settings::get();
    s.open(dir);
    EXPECT_EQ(s.getInt("level", 1), 1);
    s.setInt("level", 4);
    // "level" is a prefix of "levelnumber"; the two values would mix if keys were matched by their
    // beginning.
    s.setInt("levelnumber", 12);
    // Opening the same folder again reads the file anew and so stands in for a restart.
    s.open(dir);
    EXPECT_EQ(s.getInt("level", 1), 4);
    EXPECT_EQ(s.getInt("levelnumber", 1), 12);
    EXPECT_FALSE(s.hasKey("gooditme"));
    EXPECT_FALSE(fs::exists(dir / "settings.json.tmp"));
}

TEST_F(SettingsTest, UnreadableFilesAreKeptAsideLoggedAndDefaultsUsed) {
    // In turn: cut off, not an object, a value of the wrong type, a number beyond a 32-bit int,
    // and text that is not JSON.
    const std::vector<std::string> broken = {"{\"level\": 3", "[1, 2]", "{\"level\": \"three\"}",
                                             "{\"level\": 99999999999}", "\xff\xfe garbage"};
    for (size_t i = 0; i < broken.size(); ++i) {
        SCOPED_TRACE(broken[i]);
        // Each case needs an empty folder. With the previous case's .corrupt file still there, the
        // next one would be kept under a numbered name instead.
        fs::remove_all(dir);
        fs::create_directories(dir);
        writeFile(dir / "settings.json", broken[i]);
        LogCapture log;
        Settings::get().open(dir);
        // The default is expected even where a 3 can be made out in the text: nothing is salvaged
        // from a broken file.
        EXPECT_EQ(Settings::get().getInt("level", 1), 1);
        EXPECT_TRUE(log.contains("cannot be read"));
        EXPECT_EQ(readFile(dir / "settings.json.corrupt"), broken[i]) << "the player's file is kept, not lost";
        // Saving has to work again after the broken file was moved out of the way.
        Settings::get().setInt("level", 2);
        Settings::get().open(dir);
        EXPECT_EQ(Settings::get().getInt("level", 1), 2);
    }
}

TEST_F(SettingsTest, ASecondCorruptFileDoesNotOverwriteTheFirst) {
    writeFile(dir / "settings.json", "first");
    Settings::get().open(dir);
    // The first open moved the broken file aside, so this creates a new settings.json with
    // different text, which tells the two kept copies apart.
    writeFile(dir / "settings.json", "second");
    Settings::get().open(dir);
    EXPECT_EQ(readFile(dir / "settings.json.corrupt"), "first");
    EXPECT_EQ(readFile(dir / "settings.json.corrupt.1"), "second");
}

TEST_F(SettingsTest, AnInterruptedWriteLeavesThePreviousFileWhole) {
    auto& s = Settings::get();
    s.open(dir);
    s.setInt("level", 5);
    // A write cut off before its rename leaves a partial temporary file beside the real one.
    writeFile(dir / "settings.json.tmp", "{\"level\": 6, \"levelnu");
    s.open(dir);
    // The leftover temporary file says 6; reading 5 shows that open takes only the renamed file.
    EXPECT_EQ(s.getInt("level", 1), 5);
    s.setInt("level", 6);
    s.open(dir);
    EXPECT_EQ(s.getInt("level", 1), 6);
    // The next save replaced the leftover and renamed it into place.
    EXPECT_FALSE(fs::exists(dir / "settings.json.tmp"));
}

TEST_F(SettingsTest, AnUnwritableFolderIsLoggedAndTheValueStaysInMemory) {
    auto& s = Settings::get();
    s.open(dir);
    // A folder under the temporary file's name makes opening it for writing fail whatever rights
    // the user has, which changed permissions would not guarantee.
    fs::create_directories(dir / "settings.json.tmp");  // blocks the temporary file
    LogCapture log;
    s.setInt("level", 3);
    EXPECT_EQ(s.getInt("level", 1), 3);
    EXPECT_TRUE(log.contains("settings: cannot write"));
}

TEST_F(SettingsTest, FailingSavesAreOneLineUntilASaveSucceedsAgain) {
    auto& s = Settings::get();
    {
        writeFile(dir / "a-file", "");
        LogCapture log;
        // The parent is a regular file, so no folder can be created below it.
        s.open(dir / "a-file" / "data");  // a folder that cannot be made
        for (int level = 2; level <= 4; ++level) s.setInt("level", level);
        EXPECT_EQ(log.lines().size(), 1u) << log.lines().back();
        EXPECT_TRUE(log.contains("settings: cannot create data folder"));
        EXPECT_EQ(s.getInt("level", 1), 4);
    }
    s.open(dir);
    // The store was opened on a usable folder just before, so this failure is a new one and gets
    // its own line, despite the one logged above.
    fs::create_directories(dir / "settings.json.tmp");  // the folder stops taking writes mid-game
    LogCapture log;
    for (int level = 2; level <= 4; ++level) s.setInt("level", level);
    EXPECT_EQ(log.lines().size(), 1u);
    // Works because the blocking folder is empty; fs::remove does not delete a folder with
    // contents.
    fs::remove(dir / "settings.json.tmp");
    // The first save that succeeds after failures adds one line, so the log shows when saving
    // resumed.
    s.setInt("level", 5);
    ASSERT_EQ(log.lines().size(), 2u);
    EXPECT_NE(log.lines()[1].find("saved to"), std::string::npos) << log.lines()[1];
    s.open(dir);
    EXPECT_EQ(s.getInt("level", 1), 5);
}

TEST_F(SettingsTest, TheAfterWriteHookRunsOnlyAfterWritesThatReachedTheFile) {
    auto& s = Settings::get();
    int writes = 0;
    s.setAfterWrite([&] { ++writes; });
    s.setInt("level", 2);
    EXPECT_EQ(writes, 0) << "a store in memory writes no file";
    s.open(dir);
    s.setInt("level", 3);
    s.deleteKey("level");
    s.deleteKey("level");  // nothing to delete, nothing written
    s.deleteAll();
    // The three are setInt, the first deleteKey and deleteAll, which writes even though no key is
    // left by then.
    EXPECT_EQ(writes, 3);
    fs::create_directories(dir / "settings.json.tmp");  // blocks the temporary file
    LogCapture log;
    s.setInt("level", 4);
    EXPECT_EQ(writes, 3) << "a failed write is not reported as written";
}

TEST_F(SettingsTest, SeveralKeysSetTogetherAreOneWrite) {
    auto& s = Settings::get();
    int writes = 0;
    s.setAfterWrite([&] { ++writes; });
    s.open(dir);
    s.setInts({{"level", 122}, {"levelnumber", 121}});
    // One write for both keys means an interruption cannot leave a new level beside an old level
    // number.
    EXPECT_EQ(writes, 1);
    s.open(dir);
    EXPECT_EQ(s.getInt("level"), 122);
    EXPECT_EQ(s.getInt("levelnumber"), 121);
}

TEST_F(SettingsTest, ASettingsFileThatIsAFolderIsLeftAloneAndProgressKeptInMemory) {
    fs::create_directories(dir / "settings.json");
    // The file inside shows whether the folder was moved, emptied or replaced.
    writeFile(dir / "settings.json" / "inside", "the player's");
    auto& s = Settings::get();
    int writes = 0;
    s.setAfterWrite([&] { ++writes; });
    LogCapture log;
    s.open(dir);
    s.setInt("level", 3);
    EXPECT_EQ(s.getInt("level", 1), 3);
    // The line comes from open or the first save; setInt does not add a second one.
    ASSERT_EQ(log.lines().size(), 1u) << "one line, and the saves after it stay quiet";
    EXPECT_NE(log.lines()[0].find("is a folder"), std::string::npos) << log.lines()[0];
    EXPECT_EQ(readFile(dir / "settings.json" / "inside"), "the player's");
    EXPECT_FALSE(fs::exists(dir / "settings.json.corrupt"));
    EXPECT_FALSE(fs::exists(dir / "settings.json.tmp"));
    EXPECT_EQ(writes, 0);
}

}  // namespace
}  // namespace quiver
