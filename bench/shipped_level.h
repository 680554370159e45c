#pragma once
// The shipped content as the benchmarks load it: the game's components, a
// desktop host, the content folder of the source tree and its build list.
// A level loaded this way has the hierarchy every level has: the swarm (its
// Adder) under the runner, with arrows of the shipped arrow prefab.

#include <unistd.h>
#include <cstdio>
#include <filesystem>

#include "game_components.h"
#include "platform/core/instance.h"
#include "platform/core/log.h"
#include "platform/core/process_state.h"
#include "platform/engine/engine.h"
#include "platform/host/desktop_host.h"
#include "platform/resources/resources.h"
#include "platform/scene_io/scene_file.h"
#include "run/adder.h"
#include "run/player_arrow.h"

namespace quiver::bench {

inline const std::filesystem::path kContent = QUIVER_SOURCE_CONTENT_DIR;

// A fresh process state with the shipped content in place; the log is kept quiet.
inline void prepareContent() {
    ProcessState::reset();
    static int quiet = Log::addSink([](std::string_view) {});
    (void)quiet;
    registerGameComponents();
    DesktopHost::Options host;
    host.locale = "en";
    HostBridge::install(std::make_shared<DesktopHost>(host));
    SceneFiles::get().setContentRoot(kContent);
    Resources::get().setContentRoot(kContent);
    SceneList::get().setBuildList(SceneFiles::get().readBuildList());
}

// The level at `buildIndex` after the start-up scene, as a player reaches it, with its first frame run.
inline void loadLevel(int buildIndex) {
    prepareContent();
    Engine::get().loadSceneNow(0);  // the managers of the start-up scene
    Engine::get().frame(1.0f / 60);
    Engine::get().loadSceneNow(buildIndex);
    Engine::get().frame(1.0f / 60);
}

// The level's swarm grown to `count` prefab arrows the way gates grow it, then one frame.
inline Adder& growSwarm(int count) {
    Adder& adder = live(Adder::instance);
    int more = count - int(adder.arrows.size());
    if (more != 0) adder.addarrows(more);
    Engine::get().frame(1.0f / 60);
    return adder;
}

// Resident memory of the process, in bytes (pages the process has touched and still holds).
inline size_t residentBytes() {
    long pages = 0, resident = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(f);
    }
    return size_t(resident) * size_t(sysconf(_SC_PAGESIZE));
}

}  // namespace quiver::bench
