#pragma once
// The shipped content as the game loads it, for the tests that play its
// levels headless: the build list, scenes and resources from content/, a
// desktop host (English unless a locale is named), and the replays in content/replays.

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "game_components.h"
#include "platform/core/content_path.h"
#include "platform/host/desktop_host.h"
#include "platform/resources/resources.h"
#include "platform/scene_io/scene_file.h"
#include "replay/replay.h"

namespace quiver::test {

inline std::filesystem::path shippedContentDir() { return std::filesystem::path(QUIVER_SOURCE_CONTENT_DIR); }

inline void loadShippedContent(const std::string& locale = "en") {
    registerGameComponents();
    DesktopHost::Options host;
    host.locale = locale;
    HostBridge::install(std::make_shared<DesktopHost>(host));
    SceneFiles::get().setContentRoot(shippedContentDir());
    Resources::get().setContentRoot(shippedContentDir());
    SceneList::get().setBuildList(SceneFiles::get().readBuildList());
}

// The names of the shipped replays without their extension ("level1-win"), sorted.
inline std::vector<std::string> shippedReplayNames() {
    std::vector<std::string> names;
    for (auto& e : std::filesystem::directory_iterator(shippedContentDir() / "replays"))
        if (e.path().extension() == ".json") names.push_back(e.path().stem().string());
    std::sort(names.begin(), names.end());
    return names;
}

inline Replay shippedReplay(const std::string& name) {
    std::ifstream in(shippedContentDir() / "replays" / (name + ".json"));
    std::stringstream text;
    text << in.rdbuf();
    return parseReplay(text.str());
}

// A replay's name as a test name: "level1-win" becomes "level1_win".
inline std::string testNameOf(std::string name) {
    std::replace(name.begin(), name.end(), '-', '_');
    return name;
}

}  // namespace quiver::test
