#include "content_check.h"

#include <algorithm>
#include <cstdio>
#include <set>

#include "platform/scene_io/scene_file.h"
#include "run/adder.h"
#include "run/game_manager.h"
#include "run/player_arrow.h"
#include "run/swarm_cap.h"

namespace quiver::app {

namespace fs = std::filesystem;

namespace {

// Scene and prefab files live under scenes/ and prefabs/; other JSON (replays) has checks of its own.
std::vector<std::string> allSceneAndPrefabFiles(const fs::path& root) {
    std::vector<std::string> files;
    for (const char* folder : {"scenes", "prefabs"}) {
        std::error_code ec;
        if (!fs::is_directory(root / folder, ec)) continue;
        for (auto& e : fs::recursive_directory_iterator(root / folder))
            if (e.is_regular_file() && e.path().extension() == ".json")
                files.push_back(fs::relative(e.path(), root).generic_string());
    }
    std::sort(files.begin(), files.end());
    return files;
}

// A path as typed: a file inside the content folder, or a path relative to it.
std::string asContentPath(const fs::path& root, const std::string& typed) {
    std::error_code ec;
    if (fs::exists(typed, ec)) {
        auto rel = fs::weakly_canonical(typed, ec).lexically_relative(fs::weakly_canonical(root, ec));
        return rel.generic_string();
    }
    return typed;
}

using Problems = std::vector<std::pair<std::string, std::string>>;

template <class T>
Ref<T> firstInScene(const BuiltScene& scene, bool includeInactive) {
    for (auto& root : scene.roots)
        if (auto found = root->getComponentInChildren<T>(includeInactive)) return found;
    return {};
}

// A level's run record, or its run fails a step every frame: the arrow template the swarm
// spawns, and the two trigger cameras (the run's, then the finish's) the swarm's lead steers.
void checkRunRecord(const BuiltScene& scene, const GameManager& record, Problems& problems) {
    std::string at = scene.placeOf(record);
    if (!record.arrowPrefab)
        problems.emplace_back(at + "/arrowPrefab",
                              "a level's GameManager needs arrowPrefab, the arrow template the swarm spawns");
    const auto& cameras = record.TriggerCameras;
    if (cameras.size() < 2)
        problems.emplace_back(at + "/TriggerCameras",
                              "a level's GameManager needs two TriggerCameras (the run's, then the finish's); it has " +
                                  std::to_string(cameras.size()));
    for (size_t i = 0; i < cameras.size() && i < 2; ++i)
        if (!cameras[i])
            problems.emplace_back(at + "/TriggerCameras/" + std::to_string(i),
                                  "a level's GameManager needs a trigger camera here; the entry is null");
}

// What a level scene must carry, or its run fails a step every frame and the level cannot be
// played: the swarm's owner, the runner and the run record, each on an active object (their
// on-load steps make them the run's).
Problems checkLevel(const BuiltScene& scene) {
    Problems problems;
    auto missing = [&](const std::string& type, const std::string& role) {
        problems.emplace_back("/objects",
                              "a level scene needs " + type + " (" + role + ") on an active object; it has none");
    };
    if (!firstInScene<Adder>(scene, false)) missing("an Adder", "the swarm's owner");
    if (!firstInScene<PlayerArrow>(scene, false)) missing("a PlayerArrow", "the runner");
    if (auto record = firstInScene<GameManager>(scene, false)) checkRunRecord(scene, *record, problems);
    else missing("a GameManager", "the run record");
    return problems;
}

// The scenes the build list names after its first, the start-up scene: the levels. Problems of the
// list itself are added when `report` holds.
std::set<std::string> listedLevels(SceneFiles& files, bool report, std::vector<std::string>& problems) {
    std::set<std::string> levels;
    try {
        auto entries = files.readBuildList();
        for (size_t i = 1; i < entries.size(); ++i) levels.insert(entries[i].name);
    } catch (const SceneLoadError& e) {
        if (report) problems.insert(problems.end(), e.problems.begin(), e.problems.end());
    }
    return levels;
}

}  // namespace

int validateContent(const fs::path& contentRoot, const std::vector<std::string>& paths) {
    auto& files = SceneFiles::get();
    files.setContentRoot(contentRoot);
    std::vector<std::string> problems;
    std::vector<std::string> targets;
    auto levels = listedLevels(files, paths.empty(), problems);
    if (paths.empty()) targets = allSceneAndPrefabFiles(contentRoot);
    else
        for (auto& p : paths) targets.push_back(asContentPath(contentRoot, p));
    std::vector<std::string> warnings;
    for (auto& t : targets) {
        bool listed = levels.count(normalContentPath(t)) > 0;
        // A level is a scene the build list names after the start-up scene, or one holding a run record.
        auto levelCheck = [&](const BuiltScene& scene) {
            if (!listed && !firstInScene<GameManager>(scene, true)) return Problems{};
            // A swarm that can reach the most arrows still plays: a warning, not a problem.
            if (auto capped = swarmCapWarning(scene.roots)) warnings.push_back(t + ": /objects: " + *capped);
            return checkLevel(scene);
        };
        auto found = files.validate(t, levelCheck);
        problems.insert(problems.end(), found.begin(), found.end());
    }
    for (auto& p : problems) std::fprintf(stderr, "%s\n", p.c_str());
    for (auto& w : warnings) std::fprintf(stderr, "warning: %s\n", w.c_str());
    std::printf("checked %zu files: %zu problems%s\n", targets.size(), problems.size(),
                warnings.empty() ? "" : (", " + std::to_string(warnings.size()) + " warnings").c_str());
    return problems.empty() ? 0 : 1;
}

}  // namespace quiver::app
