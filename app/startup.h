#pragma once
// Start-up shared by the desktop main (quiver.cpp) and the browser's
// (quiver_web.cpp): everything between reading the options and the port's
// first frame that is not the port's own.

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "options.h"
#include "platform/host/desktop_host.h"
#include "platform/render/overlays.h"

namespace quiver::app {

// What the port decides about start-up.
struct PortStart {
    std::filesystem::path content;  // the content folder
    std::filesystem::path dataDir;  // the player's settings folder
    // The desktop host's language when there is no --lang; empty: the system locale.
    std::string locale;
    // The host's exitGame; empty: the process exits with status 0.
    std::function<void()> quit;
};

// Registers the components, points scenes and resources at the content,
// seeds the random source (--seed), opens the settings and installs the
// desktop host (--host-type, --lang, --region) with its toasts and pages
// drawn over the game by the renderer. Returns the installed host.
std::shared_ptr<DesktopHost> startGame(const Options& options, const PortStart& port);

// Reads the build list into the scene list; false, with its problems printed, when that fails.
bool loadBuildList();

// Reads the build list and loads the first scene: --scene's build index or
// file, else the start-up scene. An exit status when that fails (1: bad
// content or a scene that fails to load, 2: a build index past the list), with
// the reasons printed.
std::optional<int> loadFirstScene(const Options& options);

// The desktop host's toasts and pages as boxes over a screen of this size.
std::vector<OverlayItem> overlayItemsOf(const DesktopHost& host, Vec2 screen);

}  // namespace quiver::app
