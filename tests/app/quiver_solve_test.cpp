// quiver-solve as an author runs it: its exit statuses, its line per level,
// the replays it writes, and a level it cannot play named.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "support/run_command.h"
#include "support/temp_dir.h"

namespace quiver {
namespace {

namespace fs = std::filesystem;

// A std::string, because "--content " + kContent needs one operand that is not a string literal.
const std::string kContent = QUIVER_SOURCE_CONTENT_DIR;

// Asking for help ends with 0, while each wrong argument here ends with 2, apart from the 1 of a
// level that cannot be played.
TEST(QuiverSolveTest, ExitStatusesOfItsArguments) {
    struct Case {
        std::string args;
        int status;
        std::string said;
    };
    // "0" and "99" fail differently: 0 is not taken as a level number at all, while 99 is taken as
    // one and then refused as a level by its number.
    for (const Case& c : {Case{"--help", 0, "usage: quiver-solve"}, Case{"--jobs 0", 2, "--jobs needs"},
                          Case{"--jobs", 2, "--jobs needs a value"}, Case{"--fast", 2, "unknown argument"},
                          Case{"0", 2, "unknown argument '0'"}, Case{"--content " + kContent + " 99", 2, "level 99"},
                          Case{"--content /nonexistent-content", 2, "no content folder"}}) {
        SCOPED_TRACE(c.args);
        auto run = test::runProgram("quiver-solve", c.args);
        EXPECT_EQ(run.status, c.status) << run.output;
        EXPECT_NE(run.output.find(c.said), std::string::npos) << run.output;
    }
}

// Goes the whole way round: the solver writes its replays of level 1, and the game then plays them
// and must reach the outcome in each file's name.
TEST(QuiverSolveTest, PrintsALevelsLineAndWritesReplaysThatEndAsNamed) {
    fs::path dir = test::uniqueTempPath("quiver-solve-replays");
    // Files left from an earlier run could otherwise satisfy the exists check below without the
    // solver having written them.
    fs::remove_all(dir);
    auto run = test::runProgram("quiver-solve", "--content " + kContent + " --write-replays " + dir.string() + " 1");
    ASSERT_EQ(run.status, 0) << run.output;
    // Just the first line is parsed, as the output may go on after the level's JSON object.
    auto line = nlohmann::json::parse(run.output.substr(0, run.output.find('\n')));
    EXPECT_EQ(line["level"], 1);
    EXPECT_GT(line["difficulty"].get<double>(), 0);
    EXPECT_EQ(line["bestLine"]["outcome"], "win");
    for (const char* outcome : {"win", "lose"}) {
        SCOPED_TRACE(outcome);
        fs::path file = dir / (std::string("level1-") + outcome + ".json");
        // Fatal, because without the file the game would have nothing to play and the report below
        // could not be parsed.
        ASSERT_TRUE(fs::exists(file));
        auto played = test::runProgram("quiver", "--headless --replay " + file.string() + " --report - --data-dir " +
                                                     (dir / "data").string());
        // Adding 1 steps from the line break to the brace. When the report is the whole output,
        // rfind gives npos, and npos + 1 wraps to 0, the start of the text.
        std::string report = played.output.substr(played.output.rfind("\n{") + 1);  // the report is the last line
        auto j = nlohmann::json::parse(report);
        // Both panels are compared for both outcomes: "win" needs true and false, "lose" needs
        // false and true, so a run that ends with neither panel or with both fails.
        EXPECT_EQ(j["panels"]["levelComplete"], std::string(outcome) == "win") << report;
        EXPECT_EQ(j["panels"]["levelFail"], std::string(outcome) == "lose") << report;
    }
    fs::remove_all(dir);
}

TEST(QuiverSolveTest, NamesALevelItCannotPlayAndExitsOne) {
    // A build list whose only level is the services test scene: no runner, no track.
    fs::path content = test::uniqueTempPath("quiver-solve-content");
    fs::remove_all(content);
    fs::create_directories(content);
    // Links the shipped entries instead of copying them, leaving out build.json. Were that linked
    // too, the write below would go through the link and overwrite the shipped list.
    for (auto& e : fs::directory_iterator(kContent))
        if (e.path().filename() != "build.json") fs::create_symlink(e.path(), content / e.path().filename());
    // The start-up scene takes index 0, which makes the services scene level 1, the number the
    // message must name.
    std::ofstream(content / "build.json") << R"({"scenes": ["scenes/startup.json", "scenes/services_test.json"]})";
    auto run = test::runProgram("quiver-solve", "--content " + content.string());
    EXPECT_EQ(run.status, 1) << run.output;
    EXPECT_NE(run.output.find("level 1 (scenes/services_test.json) cannot be played"), std::string::npos) << run.output;
    // remove_all deletes the links themselves and does not follow them, so the shipped content
    // stays.
    fs::remove_all(content);
}

}  // namespace
}  // namespace quiver
