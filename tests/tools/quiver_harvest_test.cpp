// The quiver-harvest command, run as an author would on a scene file in a
// throw-away working folder.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "temp_project.h"

namespace quiver {
namespace {

namespace fs = std::filesystem;
using testing_tools::readBytes;
using testing_tools::TempProject;
using testing_tools::writeBytes;

// QUIVER_TEST_BIN_DIR comes from the build and names the folder that holds the built command.
const fs::path kCommand = fs::path(QUIVER_TEST_BIN_DIR) / "quiver-harvest";
const std::string kBom = "\xEF\xBB\xBF";

// A canvas whose texts in walking order are PAUSE, 12, the empty text, PAUSE
// (暂停 in Chinese scenes; on a label that translates itself when enabled),
// -3.5 and Next, and a hidden result panel beside it.
std::string scene(bool printTextArrr, bool isChinese = false) {
    // The JSON is pieced together from raw strings around the two switches and one label. The \"
    // inside a raw string reaches the JSON parser as an escape, so the harvested text is Say "hi".
    // Complete is a separate root object, so harvesting Canvas does not touch it.
    return std::string(R"({"objects": [
      {"name": "LanguageManager", "components": [{"type": "LanguageManager", "isChinese": )") +
           (isChinese ? "true" : "false") + R"(, "printTextArrr": )" + (printTextArrr ? "true" : "false") + R"(}]},
      {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"name": "a", "components": [{"type": "Text", "text": "PAUSE"}]},
        {"name": "b", "components": [{"type": "Text", "text": "12"}]},
        {"name": "c", "components": [{"type": "Text", "text": ""}]},
        {"name": "d", "components": [{"type": "Text", "text": ")" +
           std::string(isChinese ? "暂停" : "PAUSE") + R"("},
                                     {"type": "TranslateObject_enable"}]},
        {"name": "e", "components": [{"type": "Text", "text": "-3.5"}]},
        {"name": "f", "components": [{"type": "Text", "text": "Next"}]}]},
      {"name": "Complete", "active": false, "children": [
        {"name": "Title", "components": [{"type": "Text", "text": "LEVEL UP"}]},
        {"name": "Quote", "components": [{"type": "Text", "text": "Say \"hi\""}]},
        {"name": "Chinese", "components": [{"type": "Text", "text": "暂停"}, {"type": "TranslateObject_enable"}]}]}]})";
}

std::string rows(std::initializer_list<const char*> texts) {
    std::string out;
    for (auto t : texts) out += std::string("{\"1.0\",\"\",\"") + t + "\"},\n";
    return out;
}

struct Outcome {
    // Stays -1 unless the command ended by itself, which no expected status equals.
    int status = -1;
    std::string out;
    std::string err;
};

// Single quotes keep spaces in a path from splitting it into shell words. The path itself must not
// contain a single quote.
std::string quoted(const fs::path& path) { return "'" + path.string() + "'"; }

class QuiverHarvestCommand : public testing::Test {
protected:
    void SetUp() override {
        // A fatal failure in SetUp keeps the test body from running, so a missing binary gives one
        // clear message instead of many odd ones.
        ASSERT_TRUE(fs::exists(kCommand)) << kCommand << " is missing: build quiver-harvest";
        fs::create_directories(work.dir() / "content");
        putScene(scene(true));
    }
    void putScene(const std::string& text) const { writeBytes(work.dir() / "level.json", text); }
    // On a POSIX system "E:/languageconfig.txt" is a relative path, so the default output lands in
    // a folder named "E:" inside the working folder.
    fs::path harvestFile() const { return work.dir() / "E:" / "languageconfig.txt"; }

    // Runs the command on level.json with `args` (shell words) in the working folder.
    Outcome run(const std::string& args) const {
        fs::path out = work.dir() / "stdout.txt";
        fs::path err = work.dir() / "stderr.txt";
        // The shell changes directory before it opens the redirections, so out and err need
        // absolute paths. args goes in unquoted, so that the shell splits it into separate
        // options.
        std::string line = "cd " + quoted(work.dir()) + " && " + quoted(kCommand) + " level.json --content content " +
                           args + " >" + quoted(out) + " 2>" + quoted(err);
        int raw = std::system(line.c_str());
        // std::system returns a wait status, not the exit code, so the code has to be extracted,
        // and only after a normal exit.
        return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, readBytes(out), readBytes(err)};
    }

    TempProject work;
};

TEST_F(QuiverHarvestCommand, WritesTheCanvasRowsToTheFixedHarvestFileByDefault) {
    // The command does not create this folder itself; a later test runs without it and gets an
    // error.
    fs::create_directories(work.dir() / "E:");
    Outcome run1 = run("");
    EXPECT_EQ(run1.status, 0) << run1.err;
    EXPECT_EQ(run1.out, "2 rows written to E:/languageconfig.txt\n");
    EXPECT_EQ(readBytes(harvestFile()), kBom + rows({"PAUSE", "Next"}));

    // A later run (a new process) appends what it finds, unless it starts fresh.
    Outcome run2 = run("--panel Complete");
    EXPECT_EQ(run2.status, 0) << run2.err;
    EXPECT_EQ(readBytes(harvestFile()), kBom + rows({"PAUSE", "Next", "LEVEL UP", "Say \"hi\"", "暂停"}));
    // --fresh drops the rows of the first two runs. Several --panel options are harvested in the
    // order given, and Canvas/f selects one child by its path, which adds just Next.
    Outcome run3 = run("--fresh --panel Complete --panel Canvas/f");
    EXPECT_EQ(run3.status, 0) << run3.err;
    EXPECT_EQ(readBytes(harvestFile()), kBom + rows({"LEVEL UP", "Say \"hi\"", "暂停", "Next"}));
}

TEST_F(QuiverHarvestCommand, OutNamesAnotherFile) {
    // The panel is named twice, but both harvests happen in one process, so its texts are known
    // the second time and get no more rows.
    Outcome r = run("--out rows.txt --panel Canvas --panel Canvas");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(readBytes(work.dir() / "rows.txt"), kBom + rows({"PAUSE", "Next"}));
    EXPECT_FALSE(fs::exists(work.dir() / "E:"));
}

TEST_F(QuiverHarvestCommand, ScenesAuthoredInChineseAreHarvestedAsAuthored) {
    putScene(scene(true, true));
    Outcome r = run("--out rows.txt");
    EXPECT_EQ(r.status, 0) << r.err;
    // The 暂停 label also has a component that translates it when enabled. The row must hold the
    // text as stored in the scene, not a translation.
    EXPECT_EQ(readBytes(work.dir() / "rows.txt"), kBom + rows({"PAUSE", "暂停", "Next"}));
}

TEST_F(QuiverHarvestCommand, WithoutTheDriveFolderItReportsTheFileSystemError) {
    Outcome r = run("");
    // Status 1 stands for an error while writing, apart from 2 and 3 for bad input in the test
    // further down.
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("E:/languageconfig.txt"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("No such file or directory"), std::string::npos) << r.err;
    EXPECT_FALSE(fs::exists(work.dir() / "E:"));
}

TEST_F(QuiverHarvestCommand, WithTheSwitchOffItSaysSoAndWritesNothing) {
    fs::create_directories(work.dir() / "E:");
    writeBytes(harvestFile(), "kept\n");
    putScene(scene(false));
    Outcome r = run("");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.err.find("printTextArrr off"), std::string::npos) << r.err;
    // The two collected texts are PAUSE and Next. They are counted even though the switch keeps
    // them from being written, and the run still ends with status 0.
    EXPECT_EQ(r.out, "2 texts collected, none written\n");
    EXPECT_EQ(readBytes(harvestFile()), "kept\n");
}

TEST_F(QuiverHarvestCommand, BadCommandLinesScenesAndPanelsChangeNothing) {
    struct Case {
        const char* args;
        int status;
        const char* message;
    };
    fs::create_directories(work.dir() / "E:");
    // Status 2 means a bad command line, 3 a scene or panel that cannot be used. --fresh is there
    // on purpose: if the file were dropped before the panels were looked up, the "kept" line would
    // be lost. other.json is the second scene file because run already passes level.json.
    for (auto c : {Case{"--fresh --panel Missing", 3, "no object named Missing"},
                   Case{"--fresh --panel Canvas/nothing", 3, "no object named Canvas/nothing"},
                   Case{"--fresh --panel", 2, "--panel needs a value"}, Case{"--frsh", 2, "unknown option --frsh"},
                   Case{"other.json", 2, "more than one scene file"}}) {
        SCOPED_TRACE(c.args);
        writeBytes(harvestFile(), "kept\n");
        Outcome r = run(c.args);
        EXPECT_EQ(r.status, c.status);
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
        EXPECT_EQ(readBytes(harvestFile()), "kept\n");
    }
    // A component type that is not known makes the whole scene fail to load, and this too must
    // happen before --fresh deletes anything.
    putScene(R"({"objects": [{"name": "Canvas", "components": [{"type": "NoSuchComponent"}]}]})");
    Outcome broken = run("--fresh");
    EXPECT_EQ(broken.status, 3);
    EXPECT_NE(broken.err.find("the scene cannot be loaded"), std::string::npos) << broken.err;
    EXPECT_EQ(readBytes(harvestFile()), "kept\n");
}

}  // namespace
}  // namespace quiver
