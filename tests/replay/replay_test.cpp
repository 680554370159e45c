// The replay format: a bad replay is told by the JSON pointer of its first
// problem, and a replay comes back from its file as it was written.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "replay/replay.h"
#include "support/temp_dir.h"

namespace quiver {
namespace {

// Feeds the replay reader bad texts and bad files and compares the message of the ReplayError it
// throws, then sends one good replay through a file and back. Turning the exception into a string
// lets a table of cases hold plain expected text. A text that reads well yields a sentence that
// starts with no slash, so it can't match an expected pointer; an exception of another type passes
// through and fails the test.
std::string problemOf(const std::string& text) {
    try {
        parseReplay(text);
    } catch (const ReplayError& e) {
        return e.what();
    }
    return "(read without a problem)";
}

TEST(ReplayFormatTest, ABadReplayNamesItsFirstProblem) {
    struct Case {
        const char* what;
        const char* text;
        const char* problem;  // how the message starts
    };
    // The pointers count events from 0: in the out-of-order case the second event has frame 3
    // after frame 5, so the problem lies at /events/1/frame.
    const Case cases[] = {
        {"not JSON", "{\"level\": 1,", "/: not valid JSON"},
        {"a list", "[]", "/: expected an object"},
        {"an unknown key", R"({"level": 1, "frames": 10, "events": [], "speed": 2})", "/speed: unknown key"},
        {"no frames", R"({"level": 1, "events": []})", "/: a replay needs level, frames and events"},
        {"no frames to run", R"({"level": 1, "frames": 0, "events": []})", "/frames: out of range"},
        {"a step of two seconds", R"({"level": 1, "frames": 10, "step": 2, "events": []})", "/step: expected a step"},
        {"events out of order",
         R"({"level": 1, "frames": 10, "events": [{"frame": 5, "phase": "down", "finger": 0, "x": 1, "y": 2},
                                                  {"frame": 3, "phase": "up", "finger": 0, "x": 1, "y": 2}]})",
         "/events/1/frame: events must be in frame order"},
        {"an unknown phase", R"({"level": 1, "frames": 10, "events": [{"frame": 1, "phase": "tap", "finger": 0}]})",
         "/events/0/phase: expected down, move, up or cancel"},
        {"a touch without a position",
         R"({"level": 1, "frames": 10, "events": [{"frame": 1, "phase": "down", "finger": 0}]})",
         "/events/0: a touch needs x and y"},
        {"a negative finger",
         R"({"level": 1, "frames": 10, "events": [{"frame": 1, "phase": "down", "finger": -1, "x": 1, "y": 2}]})",
         "/events/0/finger: out of range"},
    };
    for (const Case& c : cases) {
        std::string problem = problemOf(c.text);
        // rfind with position 0 can match only at the very start, so the result is 0 when the
        // message begins with the expected text, and whatever detail follows is left free.
        EXPECT_EQ(problem.rfind(c.problem, 0), 0u) << c.what << ": " << problem;
    }
}

bool sameEvent(const ReplayEvent& a, const ReplayEvent& b) {
    // Floats are compared exactly, since the file must give back the same value and not a near
    // one.
    return a.frame == b.frame && a.kind == b.kind && a.finger == b.finger && a.position.x == b.position.x &&
           a.position.y == b.position.y;
}

TEST(ReplayFormatTest, AReplayComesBackFromItsFileAsWritten) {
    Replay written;
    written.level = 4;
    written.frames = 300;
    // A thirtieth has no exact binary form, so the equality below holds only if the file keeps
    // enough digits to restore the same float.
    written.step = 1.0f / 30.0f;
    written.events = {{0, ReplayEvent::Kind::Down, 2, {540.25f, 600}},
                      {9, ReplayEvent::Kind::Move, 2, {512.5f, 633.125f}},
                      {9, ReplayEvent::Kind::Up, 2, {512.5f, 633.125f}},
                      {40, ReplayEvent::Kind::Cancel, 3, {}}};
    auto file = test::uniqueTempPath("quiver-replay-file.json");
    writeReplayFile(file.string(), written);
    Replay read = readReplayFile(file.string());
    // Removed before the checks, so a failed ASSERT, which leaves the test at once, leaves no file
    // behind.
    std::filesystem::remove(file);

    EXPECT_EQ(read.level, 4);
    EXPECT_EQ(read.frames, 300);
    EXPECT_EQ(read.step, written.step);
    ASSERT_EQ(read.events.size(), written.events.size());
    for (size_t i = 0; i < read.events.size(); ++i) EXPECT_TRUE(sameEvent(read.events[i], written.events[i])) << i;
}

TEST(ReplayFormatTest, FileProblemsNameTheFile) {
    auto folder = test::uniqueTempPath("quiver-replay-files");
    std::filesystem::create_directories(folder);
    std::string missing = (folder / "missing.json").string();
    std::string broken = (folder / "broken.json").string();
    // The temporary stream closes at the end of this statement, so the text is on disk before it
    // is read. It is valid JSON that lacks frames and events.
    std::ofstream(broken) << R"({"level": 1})";

    auto problemOfFile = [](const std::string& file) -> std::string {
        try {
            readReplayFile(file);
        } catch (const ReplayError& e) {
            return e.what();
        }
        return "(read without a problem)";
    };
    EXPECT_EQ(problemOfFile(missing), "cannot read the replay " + missing);
    // A problem inside a file puts the path before the pointer; a file that can't be opened has no
    // pointer to give.
    EXPECT_EQ(problemOfFile(broken).rfind(broken + ": /: a replay needs", 0), 0u) << problemOfFile(broken);
    // The parent folder is never created, so opening the file for writing fails.
    std::string unwritable = (folder / "no-such-folder" / "out.json").string();
    EXPECT_THROW(writeReplayFile(unwritable, Replay{}), ReplayError);
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace quiver
