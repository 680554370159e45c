// quiver's window as a player starts it: --size for the window and the
// screenshot, and the window on a display that now and then drops a new
// connection (a private X server, when Xvfb is installed).

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "support/run_command.h"
#include "support/temp_dir.h"

namespace {

namespace test = quiver::test;

// Mesa's drivers keep allocations past their unloading, which a sanitizer build would report as
// leaks of the game (as for the window tests).
const std::string kNoMesaLeaks = "ASAN_OPTIONS=\"$ASAN_OPTIONS:detect_leaks=0\"";
const std::string kOffscreen = "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy " + kNoMesaLeaks;

bool hasWindowPort(const test::CommandRun& r) { return r.output.find("has no window port") == std::string::npos; }

// Width and height from a PNG file's header; 0 x 0 when it is not one.
std::pair<uint32_t, uint32_t> pngSize(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    unsigned char header[24] = {};
    in.read(reinterpret_cast<char*>(header), sizeof header);
    if (!in || header[1] != 'P' || header[12] != 'I' || header[15] != 'R') return {0, 0};
    auto word = [&](int at) {
        return uint32_t(header[at]) << 24 | uint32_t(header[at + 1]) << 16 | uint32_t(header[at + 2]) << 8 |
               uint32_t(header[at + 3]);
    };
    return {word(16), word(20)};
}

TEST(QuiverWindowOptionsTest, AScreenshotIsTheSizeAskedForOrPortraitByDefault) {
    struct Case {
        const char* size;
        uint32_t width, height;
    };
    const Case cases[] = {{"", 540, 960}, {"--size 360x640", 360, 640}, {"--size 1000x700", 1000, 700}};
    auto dir = test::uniqueTempPath("quiver-size");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        auto file = dir / "shot.png";
        std::filesystem::remove(file);
        auto r = test::runProgram("quiver",
                                  "--screenshot " + file.string() + " --frames 2 " + c.size + " --data-dir " +
                                      (dir / "data").string(),
                                  kOffscreen);
        if (!hasWindowPort(r)) GTEST_SKIP() << "a build without the window port takes no screenshot";
        ASSERT_EQ(r.status, 0) << r.output;
        EXPECT_EQ(pngSize(file), std::make_pair(c.width, c.height));
    }
    std::filesystem::remove_all(dir);
}

TEST(QuiverWindowOptionsTest, ASizeThatIsNotWidthByHeightIsAUsageError) {
    for (const char* size : {"720", "720x", "x1280", "720x1280x2", "-720x1280", "15x1280", "720x9000", "wide"}) {
        SCOPED_TRACE(size);
        auto r = test::runProgram("quiver", std::string("--headless --size ") + size);
        EXPECT_EQ(r.status, 2) << r.output;
        EXPECT_NE(r.output.find("--size needs WIDTHxHEIGHT"), std::string::npos) << r.output;
    }
}

// An X server of this test's own on a free display number, gone with the object.
class PrivateXServer {
public:
    PrivateXServer() {
        int fds[2];
        if (pipe(fds) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            dup2(fds[1], 3);
            int quiet = open("/dev/null", O_WRONLY);
            dup2(quiet, 1);
            dup2(quiet, 2);
            execlp("Xvfb", "Xvfb", "-displayfd", "3", "-screen", "0", "1280x1024x24", "-nolisten", "tcp", nullptr);
            _exit(127);
        }
        close(fds[1]);
        std::string number;
        char c;
        while (read(fds[0], &c, 1) == 1 && c != '\n') number += c;
        close(fds[0]);
        if (!number.empty()) display_ = ":" + number;
    }
    ~PrivateXServer() {
        if (pid_ <= 0) return;
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
    }
    const std::string& display() const { return display_; }

private:
    pid_t pid_ = -1;
    std::string display_;
};

bool xvfbInstalled() { return std::system("command -v Xvfb >/dev/null 2>&1") == 0; }

// The libraries the dynamic loader opens for a run, one name a line of its LD_DEBUG output.
bool loadsAnyOf(const std::string& loaderOutput, std::initializer_list<const char*> libraries) {
    for (const char* library : libraries)
        if (loaderOutput.find(std::string("find library=") + library) != std::string::npos) return true;
    return false;
}

TEST(QuiverWindowOptionsTest, RunsWithoutAWindowLoadNoWindowAudioOrDisplayLibrary) {
    auto data = test::uniqueTempPath("quiver-lean");
    std::string replay = std::string(QUIVER_TEST_BIN_DIR) + "/content/replays/level1-win.json";
    for (const std::string& args :
         {std::string("--headless --frames 1"), "--replay " + replay, std::string("--validate")}) {
        SCOPED_TRACE(args);
        // A display named, as on a desktop: the run still needs no window.
        auto r = test::runProgram("quiver", args + " --data-dir " + data.string(), "DISPLAY=:99 LD_DEBUG=libs");
        ASSERT_EQ(r.status, 0) << r.output;
        ASSERT_TRUE(loadsAnyOf(r.output, {"libc.so"})) << "the loader's own account is missing: " << r.output;
        EXPECT_FALSE(loadsAnyOf(r.output, {"libSDL2", "libX11", "libwayland", "libpulse", "libasound", "libGL"}))
            << r.output;
    }
    std::filesystem::remove_all(data);
}

TEST(QuiverWindowOptionsTest, WithADisplayTheWindowOpensOnItEveryTime) {
    if (!xvfbInstalled()) GTEST_SKIP() << "no Xvfb to stand in for a display (Debian package xvfb)";
    PrivateXServer server;
    ASSERT_FALSE(server.display().empty()) << "Xvfb did not say which display it took";
    auto data = test::uniqueTempPath("quiver-display");
    // The X server drops a connection that follows a closed one now and then: enough launches that an
    // unhandled drop shows up.
    for (int launch = 1; launch <= 20; ++launch) {
        SCOPED_TRACE("launch " + std::to_string(launch));
        auto r = test::runProgram("quiver", "--frames 3 --data-dir " + data.string(),
                                  "DISPLAY=" + server.display() + " SDL_AUDIODRIVER=dummy " + kNoMesaLeaks);
        if (!hasWindowPort(r)) GTEST_SKIP() << "a build without the window port opens no window";
        ASSERT_EQ(r.status, 0) << r.output;
        EXPECT_NE(r.output.find(" x11 video, "), std::string::npos) << r.output;
    }
    std::filesystem::remove_all(data);
}

}  // namespace
