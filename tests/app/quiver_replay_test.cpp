// quiver --replay and --report as the content tests and authors use them,
// and --scene with a scene file outside the build list.

#include <gtest/gtest.h>

#include "support/run_command.h"

#include "support/temp_dir.h"

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

namespace {

namespace test = quiver::test;

// The result carries the exit status and the output text, and the tests print that output with a
// failed check.
test::CommandRun run(const std::string& args) { return test::runProgram("quiver", args); }

// Takes the report out of output whose earlier lines may be log text. For "a\nb\n" end is 2 and
// start is 1, so substr(2, 1) gives "b"; empty text gives an empty string, because npos + 1 wraps
// to a length of 0.
std::string lastLine(const std::string& text) {
    // Skipping the trailing line breaks first makes rfind stop at the break before the last line,
    // not at the one that ends it.
    auto end = text.find_last_not_of('\n');
    auto start = text.rfind('\n', end);
    return text.substr(start == std::string::npos ? 0 : start + 1,
                       end - (start == std::string::npos ? 0 : start + 1) + 1);
}

// The replay is of level 2, and the report must name that level both as its scene and in its
// settings.
TEST(QuiverReplayTest, AWinningReplayReportsTheWinLastInTheOutput) {
    auto data = quiver::test::uniqueTempPath("quiver-replay-data");
    auto r = run("--replay " + std::string(QUIVER_TEST_BIN_DIR) +
                 "/content/replays/level2-win.json --report - --data-dir " + data.string());
    // A fatal check, since parsing the last line of a failed run would throw and hide the output
    // that explains it.
    ASSERT_EQ(r.status, 0) << r.output;
    auto report = nlohmann::json::parse(lastLine(r.output));
    EXPECT_EQ(report["scene"], 2);
    EXPECT_EQ(report["panels"]["levelComplete"], true);
    EXPECT_EQ(report["panels"]["levelFail"], false);
    EXPECT_EQ(report["finalEnemyCount"], 0);
    EXPECT_EQ(report["settings"]["level"], 2);
    // The report's settings hold level 2, yet nothing of them may reach the data folder given on
    // the command line.
    EXPECT_FALSE(std::filesystem::exists(data / "settings.json")) << "a replay leaves the player's settings alone";
}

TEST(QuiverReplayTest, ABrokenReplayIsAClearError) {
    auto file = quiver::test::uniqueTempPath("quiver-broken-replay.json");
    // The temporary stream is destroyed at the end of this statement, so the file is complete and
    // closed before the program reads it.
    std::ofstream(file) << R"({"level": 1, "frames": 10, "events": [{"frame": 3, "phase": "tap", "finger": 0}]})";
    auto r = run("--replay " + file.string());
    // The message must point at the faulty entry: /events/0 is the first and only event of the
    // file.
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.output.find("/events/0"), std::string::npos) << r.output;
}

// The last level's build index in the shipped build list, as the refusal names the range.
int lastShippedLevel() {
    // Entry 0 of the list is the start-up scene, so a list of four scenes has 3 as its last level.
    std::ifstream in(std::string(QUIVER_TEST_BIN_DIR) + "/content/build.json");
    return int(nlohmann::json::parse(in)["scenes"].size()) - 1;
}

TEST(QuiverReplayTest, AReplayOfTheStartUpSceneOrPastTheBuildListIsRefused) {
    const std::string range = "(1 to " + std::to_string(lastShippedLevel()) + ")";
    // 0 is the start-up scene's index and 99 lies past the end of the list, one number outside
    // either end of the range.
    for (int level : {0, 99}) {
        SCOPED_TRACE(level);
        auto file = quiver::test::uniqueTempPath("quiver-level-replay.json");
        std::ofstream(file) << R"({"level": )" << level << R"(, "frames": 10, "events": []})";
        // The refusal must be the same whether the replay is to end in a report or in a picture.
        for (const char* mode : {"--report -", "--screenshot /dev/null"}) {
            auto r = run("--replay " + file.string() + " " + mode);
            EXPECT_EQ(r.status, 1) << mode << "\n" << r.output;
            EXPECT_NE(r.output.find("which is not a level of the build list " + range), std::string::npos) << r.output;
        }
    }
}

TEST(QuiverReplayTest, AFirstSceneThatFailsToLoadEndsTheRunWithAnError) {
    auto content = quiver::test::uniqueTempPath("quiver-broken-content");
    std::filesystem::create_directories(content / "scenes");
    std::ofstream(content / "build.json") << R"({"scenes": ["scenes/startup.json"]})";
    // The file is valid JSON with an unknown component type, so the failure comes from loading the
    // scene and not from parsing it.
    std::ofstream(content / "scenes/startup.json") << R"({"objects": [{"components": [{"type": "NoSuchType"}]}]})";
    // The data folder lies inside the content folder, so the one remove_all below clears both.
    auto r = run("--headless --frames 3 --content " + content.string() + " --data-dir " + (content / "data").string());
    EXPECT_EQ(r.status, 1) << r.output;
    EXPECT_NE(r.output.find("failed to load"), std::string::npos) << r.output;
    std::filesystem::remove_all(content);
}

TEST(QuiverReplayTest, TheServicesTestSceneOpensByPath) {
    auto r = run("--headless --frames 30 --scene scenes/services_test.json --data-dir " +
                 quiver::test::uniqueTempPath("quiver-services").string());
    EXPECT_EQ(r.status, 0) << r.output;
    // A scene opened by its path has no place in the build list, which the log shows as index -1.
    EXPECT_NE(r.output.find("scene -1 loading: scenes/services_test.json"), std::string::npos) << r.output;
    // Checked besides the status, so that an error that is logged while the run still ends with 0
    // also fails the test.
    EXPECT_EQ(r.output.find("ERROR"), std::string::npos) << r.output;
}

}  // namespace
