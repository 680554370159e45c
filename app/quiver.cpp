// The game. With a display it opens the window (SDL port, GL renderer, sound)
// and runs until the window is closed or --frames have run; --screenshot
// renders a fixed number of frames, offscreen when there is no display, and
// writes the last one. Without a display, or with --headless, it runs the
// build list from the start-up scene (or --scene) for --frames frames at the
// fixed step. The engine log goes to stdout.

#include <cstdio>
#include <string>
#include <vector>

#include "content_check.h"
#include "game_components.h"
#include "host/ad_manager.h"
#include "options.h"
#include "platform/backend/headless/headless_port.h"
#include "platform/core/content_path.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/settings.h"
#include "platform/host/desktop_host.h"
#include "platform/resources/resources.h"
#include "platform/scene_io/scene_file.h"

#ifdef QUIVER_WITH_SDL_PORT
#include "platform/audio/audio_device.h"
#include "platform/backend/sdl/sdl_audio_device.h"
#include "platform/backend/sdl/sdl_port.h"
#endif

using namespace quiver;

namespace {

constexpr long kDefaultHeadlessFrames = 180;  // three seconds at 1/60 s
constexpr float kFixedStep = 1.0f / 60.0f;

// Reads the build list and loads the first scene; an exit status when that fails.
std::optional<int> startScenes(const app::Options& options) {
    try {
        SceneList::get().setBuildList(SceneFiles::get().readBuildList());
    } catch (const SceneLoadError& e) {
        for (auto& p : e.problems) std::fprintf(stderr, "quiver: %s\n", p.c_str());
        return 1;
    }
    int start = options.scene.value_or(0);
    if (start >= SceneList::get().count()) {
        std::fprintf(stderr, "quiver: --scene %d is not in the build list (%d scenes)\n", start,
                     SceneList::get().count());
        return 2;
    }
    Engine::get().loadSceneNow(start);
    return std::nullopt;
}

// The desktop host stands in for the phone's host activity: toasts and pages
// over the game, and exitGame ends the program.
void installDesktopHost(const app::Options& options) {
    DesktopHost::Options host;
    if (options.hostType) host.ggType = *options.hostType;
    if (options.lang) host.locale = *options.lang;
    HostBridge::install(std::make_shared<DesktopHost>(host));
    if (options.region) ADManager::regionOverride = *options.region == "cn" ? ADManager::gnhw::CN : ADManager::gnhw::EN;
}

int runHeadless(const app::Options& options) {
    if (auto failed = startScenes(options)) return *failed;
    HeadlessPort port(kFixedStep);
    long frames = runMainLoop(port, options.frames > 0 ? options.frames : kDefaultHeadlessFrames);
    Log::write("headless run ended after " + std::to_string(frames) + " frames");
    return 0;
}

#ifdef QUIVER_WITH_SDL_PORT

int runWindow(const app::Options& options) {
    try {
        SdlPort port;
        AudioDevice::install(SdlAudioDevice::open());
        if (auto failed = startScenes(options)) return *failed;
        long frames = runMainLoop(port, options.frames);
        Log::write("window closed after " + std::to_string(frames) + " frames");
        AudioDevice::install(nullptr);
        return 0;
    } catch (const SdlPortError& e) {
        std::fprintf(stderr, "quiver: %s\n", e.what());
        return 1;
    }
}

int runScreenshot(const app::Options& options, const std::string& file) {
    if (!SdlPort::displayAvailable()) SdlPort::useOffscreenDriver();
    try {
        SdlPortOptions window;
        window.fixedStep = kFixedStep;
        window.vsync = false;
        window.pauseWhenInactive = false;
        SdlPort port(window);
        if (auto failed = startScenes(options)) return *failed;
        long wanted = options.frames > 0 ? options.frames : 1;
        long frames = wanted > 1 ? runMainLoop(port, wanted - 1) : 0;
        port.captureNextFrame();
        frames += runMainLoop(port, 1);
        auto image = port.takeCapture();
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

#else

int runWithPort(const app::Options& options) {
    if (options.screenshot) {
        std::fprintf(stderr, "quiver: this build has no window port, so no --screenshot (configure with QUIVER_PORT=sdl)\n");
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
    registerGameComponents();
    auto content = options.contentDir ? std::optional<std::filesystem::path>(*options.contentDir)
                                      : findContentDir(argv[0]);
    if (!content || !std::filesystem::is_directory(*content)) {
        std::fprintf(stderr, "quiver: cannot find the content folder; give it with --content DIR\n");
        return 2;
    }
    if (options.validate) return app::validateContent(*content, options.validatePaths);
    SceneFiles::get().setContentRoot(*content);
    Resources::get().setContentRoot(*content);
    Log::toStdout();
    if (options.seed) Random::seed(*options.seed);
    Settings::get().open(options.dataDir ? std::filesystem::path(*options.dataDir) : defaultDataDir());
    installDesktopHost(options);
    if (options.headless) return runHeadless(options);
    return runWithPort(options);
}
