// The game. Until the window port lands it runs headless: the build list from
// the start-up scene (or --scene) for --frames frames at the fixed step,
// printing the engine log to stdout.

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
#include "platform/scene_io/scene_file.h"

using namespace quiver;

namespace {

constexpr long kDefaultHeadlessFrames = 180;  // three seconds at 1/60 s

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
    auto& engine = Engine::get();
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
    engine.loadSceneNow(start);
    HeadlessPort port;
    long frames = runMainLoop(port, options.frames > 0 ? options.frames : kDefaultHeadlessFrames);
    Log::write("headless run ended after " + std::to_string(frames) + " frames");
    return 0;
}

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
    Log::toStdout();
    if (options.seed) Random::seed(*options.seed);
    Settings::get().open(options.dataDir ? std::filesystem::path(*options.dataDir) : defaultDataDir());
    installDesktopHost(options);
    if (!options.headless) Log::write("no window port in this build yet: running headless");
    return runHeadless(options);
}
