#include "content_check.h"

#include <algorithm>
#include <cstdio>

#include "platform/scene_io/scene_file.h"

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

}  // namespace

int validateContent(const fs::path& contentRoot, const std::vector<std::string>& paths) {
    auto& files = SceneFiles::get();
    files.setContentRoot(contentRoot);
    std::vector<std::string> problems;
    std::vector<std::string> targets;
    if (paths.empty()) {
        targets = allSceneAndPrefabFiles(contentRoot);
        try {
            files.readBuildList();
        } catch (const SceneLoadError& e) {
            problems.insert(problems.end(), e.problems.begin(), e.problems.end());
        }
    } else {
        for (auto& p : paths) targets.push_back(asContentPath(contentRoot, p));
    }
    for (auto& t : targets) {
        auto found = files.validate(t);
        problems.insert(problems.end(), found.begin(), found.end());
    }
    for (auto& p : problems) std::fprintf(stderr, "%s\n", p.c_str());
    std::printf("checked %zu files: %zu problems\n", targets.size(), problems.size());
    return problems.empty() ? 0 : 1;
}

}  // namespace quiver::app
