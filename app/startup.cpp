/*
 * Brings the game from parsed options to a loaded first scene. startGame comes first: it registers
 * the components, sets the content folders, opens the settings and installs the desktop host.
 * loadFirstScene then reads the build list through those folders and loads either a named scene
 * file or a build index. It returns an exit status on failure and an empty optional once the scene
 * is loaded. overlayItemsOf turns the host's pages and toasts into items to draw, through the
 * source that startGame registers.
 */
#include "startup.h"

#include <cstdio>

#include "game_components.h"
#include "host/ad_manager.h"
#include "platform/core/random.h"
#include "platform/core/settings.h"
#include "platform/engine/engine.h"
#include "platform/resources/resources.h"
#include "platform/scene_io/scene_file.h"
#include "platform/ui/screen.h"

namespace quiver::app {

namespace {

// The desktop host stands in for the phone's host activity: toasts and pages
// over the game, and exitGame ends the program (or what the port makes of it).
std::shared_ptr<DesktopHost> installDesktopHost(const Options& options, const PortStart& port) {
    DesktopHost::Options host;
    // A language given as an option wins over the one the port reports.
    host.locale = options.lang.value_or(port.locale);
    if (options.hostType) host.ggType = *options.hostType;
    host.quit = port.quit;
    auto desktop = std::make_shared<DesktopHost>(host);
    HostBridge::install(desktop);
    // The lambda holds its own shared pointer, so the host lives as long as the source does. The
    // items are rebuilt from the current screen size on each call, so they follow a resize.
    Overlays::setSource(
        [desktop](std::vector<OverlayItem>& items) { items = overlayItemsOf(*desktop, Screen::size()); });
    // Only "cn" selects CN; other text selects EN, and without the option the override is left
    // untouched.
    if (options.region) ADManager::regionOverride = *options.region == "cn" ? ADManager::gnhw::CN : ADManager::gnhw::EN;
    return desktop;
}

// A first scene that fails to load is a failed start: the log has said why.
std::optional<int> startedOrFailed(bool loaded) {
    if (loaded) return std::nullopt;
    std::fprintf(stderr, "quiver: the first scene failed to load\n");
    return 1;
}

}  // namespace

std::shared_ptr<DesktopHost> startGame(const Options& options, const PortStart& port) {
    registerGameComponents();
    SceneFiles::get().setContentRoot(port.content);
    Resources::get().setContentRoot(port.content);
    // Tests whether a seed was given, not its value, and runs before loadFirstScene can load a
    // scene.
    if (options.seed) Random::seed(*options.seed);
    Settings::get().open(port.dataDir);
    return installDesktopHost(options, port);
}

bool loadBuildList() {
    try {
        SceneList::get().setBuildList(SceneFiles::get().readBuildList());
        return true;
    } catch (const SceneLoadError& e) {
        for (auto& p : e.problems) std::fprintf(stderr, "quiver: %s\n", p.c_str());
        return false;
    }
}

std::optional<int> loadFirstScene(const Options& options) {
    if (!loadBuildList()) return 1;
    if (options.scenePath) {
        const std::string& path = *options.scenePath;
        auto problems = SceneFiles::get().validate(path);
        // Every problem is printed before giving up, so one run shows them all.
        for (auto& p : problems) std::fprintf(stderr, "quiver: %s\n", p.c_str());
        if (!problems.empty()) return 1;
        return startedOrFailed(Engine::get().loadSceneNow(SceneFiles::get().entryFor(path)));
    }
    int start = options.scene.value_or(0);
    // Indices start at 0: with 5 scenes, 4 is the last and 5 ends here with status 2, apart from
    // the 1 of a failed load.
    if (start >= SceneList::get().count()) {
        std::fprintf(stderr, "quiver: --scene %d is not in the build list (%d scenes)\n", start,
                     SceneList::get().count());
        return 2;
    }
    return startedOrFailed(Engine::get().loadSceneNow(start));
}

// A page covers the screen, a toast sits low in the middle; sizes follow the
// screen's width as the canvas does (1080 wide).
std::vector<OverlayItem> overlayItemsOf(const DesktopHost& host, Vec2 screen) {
    std::vector<OverlayItem> items;
    // At 1080 wide the unit is 1; at 540 it is 0.5, so page text shrinks from 48 to 24.
    float unit = screen.x / 1080;
    for (const auto& overlay : host.overlays()) {
        if (overlay.kind == DesktopHost::Overlay::Kind::Page) {
            OverlayItem page;
            page.rect = {0, 0, screen.x, screen.y};
            page.background = {0.96f, 0.96f, 0.97f, 1};
            items.push_back(page);
            // Added after the page's background so that it is drawn over it, with a fully
            // transparent background of its own. The box leaves 8% of the width free on each side
            // and 10% of the height above and below.
            OverlayItem text;
            text.rect = {screen.x * 0.08f, screen.y * 0.1f, screen.x * 0.84f, screen.y * 0.8f};
            text.background = {0, 0, 0, 0};
            text.text = overlay.text;
            text.textColor = {0.1f, 0.1f, 0.12f, 1};
            text.fontSize = 48 * unit;
            items.push_back(text);
        } else {
            OverlayItem toast;
            // The position follows the screen's height, but the toast's own height follows the
            // width, in step with its font.
            toast.rect = {screen.x * 0.1f, screen.y * 0.12f, screen.x * 0.8f, 130 * unit};
            toast.text = overlay.text;
            toast.fontSize = 40 * unit;
            items.push_back(toast);
        }
    }
    return items;
}

}  // namespace quiver::app
