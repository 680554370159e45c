// The game. With a display it opens the window (SDL port, GL renderer, sound)
// and runs until the window is closed or --frames have run; --screenshot
// renders a fixed number of frames, offscreen when there is no display, and
// writes the last one. Without a display, or with --headless, it runs the
// build list from the start-up scene (or --scene) for --frames frames at the
// fixed step. The engine log goes to stdout.
//
// Built twice where the window port exists: `quiver-window` links the window
// port; `quiver` links only the headless port, so a headless run, a replay and
// a validation load no window, audio or display library, and it hands a run
// that needs the window (a screenshot, or a display named in the environment)
// to `quiver-window` beside it, with the same arguments.

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "content_check.h"
#include "game_components.h"
#include "options.h"
#include "platform/backend/headless/headless_port.h"
#include "platform/core/content_path.h"
#include "platform/core/log.h"
#include "platform/core/settings.h"
#include "platform/engine/engine.h"
#include "replay/play_recorder.h"
#include "replay/replay_feed.h"
#include "replay/run_report.h"
#include "startup.h"

#ifdef QUIVER_WINDOW_EXECUTABLE
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#endif

#ifdef QUIVER_WITH_SDL_PORT
#include "platform/audio/audio_device.h"
#include "platform/backend/sdl/sdl_audio_device.h"
#include "platform/backend/sdl/sdl_port.h"
#endif

using namespace quiver;

namespace {

constexpr long kDefaultHeadlessFrames = 180;  // three seconds at 1/60 s
constexpr float kFixedStep = 1.0f / 60.0f;

// The touches of this play, for --record.
PlayRecorder recorder;

bool writeRecording(const std::string& file, long frames) {
    Replay replay = recorder.stop(frames);
    try {
        writeReplayFile(file, replay);
    } catch (const ReplayError& e) {
        std::fprintf(stderr, "quiver: %s\n", e.what());
        return false;
    }
    Log::write("replay written: " + file + " (" + std::to_string(replay.events.size()) + " touches)");
    return true;
}

// Ends a run: the replay and the report, last in the output when it goes to stdout.
int finish(const app::Options& options, long frames, int status) {
    if (options.record && !writeRecording(*options.record, frames)) status = status ? status : 1;
    if (!options.report) return status;
    std::string json = reportNow(frames).json();
    if (*options.report == "-") {
        std::fflush(stdout);
        std::printf("%s\n", json.c_str());
        return status;
    }
    std::ofstream out(*options.report);
    out << json << "\n";
    if (!out) {
        std::fprintf(stderr, "quiver: cannot write the report %s\n", options.report->c_str());
        return status ? status : 1;
    }
    return status;
}

// The replay in file; none, with the reason printed, when it cannot be read or parsed.
std::optional<Replay> loadReplay(const std::string& file) {
    try {
        return readReplayFile(file);
    } catch (const ReplayError& e) {
        std::fprintf(stderr, "quiver: %s\n", e.what());
        return std::nullopt;
    }
}

// A replay plays a level: a build index past the start-up scene, in the build list.
bool replayLevelInBuildList(const Replay& replay) {
    if (!app::loadBuildList()) return false;
    if (replay.level >= 1 && replay.level < SceneList::get().count()) return true;
    std::fprintf(stderr, "quiver: the replay plays build index %d, which is not a level of the build list (1 to %d)\n",
                 replay.level, SceneList::get().count() - 1);
    return false;
}

int runReplay(const app::Options& options) {
    std::optional<Replay> replay = loadReplay(*options.replay);
    if (!replay || !replayLevelInBuildList(*replay)) return 1;
    Settings::get().closeToMemory();  // a replay starts from a fresh store and leaves the player's alone
    RunReport report = playReplay(*replay);
    Log::write("replay ended after " + std::to_string(report.frames) + " frames");
    return finish(options, report.frames, 0);
}

int runHeadless(const app::Options& options) {
    if (auto failed = app::loadFirstScene(options)) return *failed;
    if (options.record) recorder.start();
    HeadlessPort port(kFixedStep);
    long frames = runMainLoop(port, options.frames > 0 ? options.frames : kDefaultHeadlessFrames);
    Log::write("headless run ended after " + std::to_string(frames) + " frames");
    return finish(options, frames, 0);
}

#ifdef QUIVER_WITH_SDL_PORT

int runWindow(const app::Options& options) {
    try {
        SdlPortOptions window;
        window.width = options.width;
        window.height = options.height;
        SdlPort port(window);
        AudioDevice::install(SdlAudioDevice::open());
        if (auto failed = app::loadFirstScene(options)) return *failed;
        if (options.record) recorder.start();
        long frames = runMainLoop(port, options.frames);
        Log::write("window closed after " + std::to_string(frames) + " frames");
        AudioDevice::install(nullptr);
        return finish(options, frames, 0);
    } catch (const SdlPortError& e) {
        std::fprintf(stderr, "quiver: %s\n", e.what());
        return 1;
    }
}

int runScreenshot(const app::Options& options, const std::string& file) {
    if (!SdlPort::displayAvailable()) SdlPort::useOffscreenDriver();
    try {
        SdlPortOptions window;
        window.width = options.width;
        window.height = options.height;
        window.fitToDesktop = false;  // the image is the size asked for
        window.fixedStep = kFixedStep;
        window.vsync = false;
        window.pauseWhenInactive = false;
        SdlPort sdl(window);
        std::optional<Replay> replay;
        if (options.replay) {
            replay = loadReplay(*options.replay);
            if (!replay || !replayLevelInBuildList(*replay)) return 1;
            Settings::get().closeToMemory();
            Settings::get().setInts({{"level", replay->level}, {"levelnumber", replay->level}});
        }
        if (auto failed = app::loadFirstScene(options)) return *failed;
        Replay touches = replay.value_or(Replay{});
        ReplayFeed fed(sdl, touches);
        Port& port = replay ? static_cast<Port&>(fed) : static_cast<Port&>(sdl);
        long wanted = options.frames > 0 ? options.frames : 1;
        long frames = wanted > 1 ? runMainLoop(port, wanted - 1) : 0;
        sdl.captureNextFrame();
        frames += runMainLoop(port, 1);
        auto image = sdl.takeCapture();
        if (frames < wanted || !image || !image->writePng(file)) {
            std::fprintf(stderr, "quiver: no screenshot written to %s\n", file.c_str());
            return 1;
        }
        Log::write("screenshot written: " + file + " (" + std::to_string(image->width()) + "x" +
                   std::to_string(image->height()) + ", frame " + std::to_string(frames) + ")");
        return 0;
    } catch (const SdlPortError& e) {
        std::fprintf(stderr, "quiver: %s\n", e.what());
        return 1;
    }
}

int runWithPort(const app::Options& options) {
    if (options.screenshot) return runScreenshot(options, *options.screenshot);
    if (SdlPort::displayAvailable()) return runWindow(options);
    Log::write("no display found: running headless");
    return runHeadless(options);
}

#elif defined(QUIVER_WINDOW_EXECUTABLE)

// What the window executable would find a display through (SdlPort::displayAvailable probes only these).
bool displayNamed() {
    for (const char* name : {"SDL_VIDEODRIVER", "DISPLAY", "WAYLAND_DISPLAY"})
        if (const char* value = std::getenv(name); value && *value) return true;
    return false;
}

bool needsWindow(const app::Options& options) {
    if (options.screenshot) return true;
    return !options.headless && !options.replay && displayNamed();
}

// Replaces this process with the window executable beside it; returns only when that fails.
int handOverToWindow(char** argv) {
    std::error_code error;
    std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    std::string window = (error ? std::filesystem::path(argv[0]) : self).parent_path() / QUIVER_WINDOW_EXECUTABLE;
    argv[0] = window.data();
    execv(window.c_str(), argv);
    std::fprintf(stderr, "quiver: cannot start the window executable %s: %s\n", window.c_str(), std::strerror(errno));
    return 1;
}

int runWithPort(const app::Options& options) {
    Log::write("no display found: running headless");
    return runHeadless(options);
}

#else

int runWithPort(const app::Options& options) {
    if (options.screenshot) {
        std::fprintf(stderr,
                     "quiver: this build has no window port, so no --screenshot (configure with QUIVER_PORT=sdl)\n");
        return 2;
    }
    Log::write("this build has no window port: running headless");
    return runHeadless(options);
}

#endif

}  // namespace

int main(int argc, char** argv) {
    app::Options options;
    try {
        options = app::parseOptions(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const std::invalid_argument& e) {
        std::fprintf(stderr, "quiver: %s\n%s", e.what(), app::usage());
        return 2;
    }
    if (options.help) {
        std::fputs(app::usage(), stdout);
        return 0;
    }
    auto content = options.contentDir ? std::optional<std::filesystem::path>(*options.contentDir)
                                      : findContentDir(argv[0]);
    if (!content || !std::filesystem::is_directory(*content)) {
        std::fprintf(stderr, "quiver: cannot find the content folder; give it with --content DIR\n");
        return 2;
    }
    if (options.validate) {
        registerGameComponents();
        return app::validateContent(*content, options.validatePaths);
    }
#ifdef QUIVER_WINDOW_EXECUTABLE
    if (needsWindow(options)) return handOverToWindow(argv);
#endif
    Log::toStdout();
    app::PortStart start;
    start.content = *content;
    start.dataDir = options.dataDir ? std::filesystem::path(*options.dataDir) : defaultDataDir();
    app::startGame(options, start);
    if (options.replay && !options.screenshot) return runReplay(options);
    if (options.headless) return runHeadless(options);
    return runWithPort(options);
}
