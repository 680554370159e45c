// Bad input gets one clear line, and the game goes on (or exits with a
// message where it cannot): content files missing or broken, a missing font
// or sound, no audio device, no display, an unwritable data folder. Each case
// runs the game as a player would, on a copy of the shipped content with one
// fault in it.

#include <gtest/gtest.h>

#include "support/run_command.h"

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "support/temp_dir.h"

namespace quiver {
namespace {

namespace fs = std::filesystem;

using QuiverRun = test::CommandRun;

QuiverRun runQuiver(const std::string& environment, const std::string& args) {
    return test::runProgram("quiver", args, environment);
}

int linesWith(const std::string& output, const std::string& text) {
    int n = 0;
    size_t start = 0;
    while (start < output.size()) {
        size_t end = output.find('\n', start);
        if (end == std::string::npos) end = output.size();
        if (output.substr(start, end - start).find(text) != std::string::npos) ++n;
        start = end + 1;
    }
    return n;
}

// Without a display server and with SDL left to choose, as on a headless machine.
const std::string kNoDisplay = "-u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER";
// The window port on SDL's offscreen driver: text is drawn (fonts load), sound is mixed.
// Mesa's drivers keep allocations past their unloading, which a sanitizer build
// would report as leaks of the game (as for the window tests).
const std::string kOffscreen = "-u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy "
                               "ASAN_OPTIONS=\"$ASAN_OPTIONS:detect_leaks=0\"";

struct Fault {
    const char* name;
    std::function<void(const fs::path& content)> make;
    std::string environment;
    std::string args;
    const char* line;    // the one line that says what is wrong
    int status;          // 0: the game went on
    const char* wentOn;  // a line that shows how far it got ("" when it exits)
};

class BadInputTest : public testing::Test {
protected:
    fs::path root = test::uniqueTempPath("quiver-bad-input");
    fs::path content = root / "content";
    void SetUp() override {
        fs::remove_all(root);
        fs::create_directories(root);
    }
    void TearDown() override { fs::remove_all(root); }
    static void write(const fs::path& file, const std::string& text) { std::ofstream(file, std::ios::binary) << text; }
};

TEST_F(BadInputTest, EachFaultGivesOneClearLine) {
    const std::string frames = " --frames 20 --data-dir " + (root / "data").string();
    const Fault faults[] = {
        {"a level missing from the build", [](const fs::path& c) { fs::remove(c / "scenes/level1.json"); }, kNoDisplay,
         "--headless", "quiver: build.json: /scenes/1: no file \"scenes/level1.json\"", 1, ""},
        {"a broken build list",
         [](const fs::path& c) { write(c / "build.json", "{\"scenes\": [\"scenes/startup.json\""); }, kNoDisplay,
         "--headless", "quiver: build.json: /: not valid JSON", 1, ""},
        {"a broken level", [](const fs::path& c) { write(c / "scenes/level1.json", "{\"objects\": ["); }, kNoDisplay,
         "--headless",
         "ERROR: scene scenes/level1.json was not loaded: scenes/level1.json: /: not valid JSON at line 1", 0,
         "headless run ended after 20 frames"},
        {"a missing sound", [](const fs::path& c) { fs::remove(c / "sounds/tap.wav"); }, kNoDisplay, "--headless",
         "ERROR: scenes/startup.json: no file \"sounds/tap.wav\" in content/; going on without it", 0,
         "scene 1 loading: scenes/level1.json"},
        {"a broken sound", [](const fs::path& c) { write(c / "sounds/level_fail.wav", "RIFF"); }, kNoDisplay,
         "--headless", "level_fail.wav", 0, "scene 1 loading: scenes/level1.json"},
        {"a missing font", [](const fs::path& c) { fs::remove(c / "fonts/NotoSansSC-Regular.otf"); }, kOffscreen,
         "--screenshot " + (root / "shot.png").string(), "ERROR: text: font file", 0, "screenshot written"},
        {"no audio device", [](const fs::path&) {}, kOffscreen + " SDL_AUDIODRIVER=no-such-driver", "",
         "audio: no output device", 0, "window closed after 20 frames"},
        {"no display", [](const fs::path&) {}, kNoDisplay, "", "no display found: running headless", 0,
         "headless run ended after 20 frames"},
    };
    for (auto& fault : faults) {
        SCOPED_TRACE(fault.name);
        fs::remove_all(content);
        fs::copy(fs::path(QUIVER_TEST_BIN_DIR) / "content", content, fs::copy_options::recursive);
        fault.make(content);
        QuiverRun r = runQuiver(fault.environment, "--content " + content.string() + " " + fault.args + frames);
        EXPECT_EQ(r.status, fault.status) << r.output;
        EXPECT_EQ(linesWith(r.output, fault.line), 1) << r.output;
        if (*fault.wentOn) {
            EXPECT_EQ(linesWith(r.output, fault.wentOn), 1) << r.output;
        }
    }
}

TEST_F(BadInputTest, AnUnwritableDataFolderIsOneLineAndTheGameGoesOn) {
    write(root / "a-file", "");
    QuiverRun r = runQuiver(kNoDisplay, "--headless --frames 20 --data-dir " + (root / "a-file" / "quiver").string());
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_EQ(linesWith(r.output, "settings: "), 1) << r.output;
    EXPECT_EQ(linesWith(r.output, "cannot create data folder"), 1) << r.output;
    EXPECT_EQ(linesWith(r.output, "headless run ended after 20 frames"), 1) << r.output;
}

}  // namespace
}  // namespace quiver
