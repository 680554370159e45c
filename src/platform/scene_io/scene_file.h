#pragma once
// Scene and prefab files: the level author's JSON format (docs/scene-format.md).
//
// A scene file is {"objects": [...]}; a prefab file is {"root": {...}}. Loading
// checks everything before anything stays in the world: on any error the
// objects made so far are destroyed and SceneLoadError lists every problem as
// "file: /json/pointer: what is wrong". Prefabs load once per process into
// templates (World::createTemplate) that scenes copy.

#include <filesystem>
#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/ref.h"
#include "platform/core/scene_list.h"

namespace quiver {

// The deepest the objects of a scene or prefab file may nest, a root object being level 1; a prefab
// instance counts with its prefab's levels. Building, copying, activating and destroying walk a
// hierarchy by recursion, and the browser's stack is small; a level uses a handful of levels.
constexpr int kMaxHierarchyDepth = 256;

class SceneLoadError : public std::runtime_error {
public:
    explicit SceneLoadError(std::vector<std::string> problems);
    std::vector<std::string> problems;
};

// A scene file's objects as a check of its content sees them: built, none of their steps run yet,
// destroyed once checked.
struct BuiltScene {
    std::vector<Ref<SceneObject>> roots;
    // The JSON pointer where the file writes a component: its entry in a list of components, or
    // its override on a prefab instance; for one a prefab brings unchanged, the instance's.
    std::function<std::string(const Component&)> placeOf;
};

// A check of what a scene holds beyond each file's own form (what a level must carry). It runs
// on a scene with no problem of its own and returns its problems as (JSON pointer, what is wrong).
using SceneCheck = std::function<std::vector<std::pair<std::string, std::string>>(const BuiltScene&)>;

class SceneFiles {
public:
    static SceneFiles& get();

    void setContentRoot(const std::filesystem::path& root);
    const std::filesystem::path& contentRoot() const { return root_; }

    // Builds a scene file's objects into the world, inside the caller's World::Batch
    // when there is one. Returns the root objects.
    std::vector<Ref<SceneObject>> buildScene(const std::string& contentPath);
    // The same from text; `fileName` names it in messages. For tests and tools.
    std::vector<Ref<SceneObject>> buildSceneText(const std::string& fileName, const std::string& text);
    // The template of a prefab file, loaded on first use.
    Ref<SceneObject> prefab(const std::string& contentPath);

    // Every problem of one scene or prefab file, with those `check` finds in a scene; empty when it
    // is sound. Nothing stays in the world.
    std::vector<std::string> validate(const std::string& contentPath, const SceneCheck& check = {});

    // Reads content/build.json: {"scenes": ["scenes/startup.json", ...]}.
    std::vector<SceneEntry> readBuildList();
    // A build-list entry that loads the scene file (errors go to the engine log).
    SceneEntry entryFor(const std::string& contentPath);

    void clearCache();

private:
    friend class FileLoader;
    // The cached template of a prefab file, loaded on first use; the problems of a
    // first load are added to `requesterProblems`. Throws FieldError when there is none.
    Ref<SceneObject> loadPrefab(const std::string& contentPath, std::vector<std::string>& requesterProblems);
    std::vector<Ref<SceneObject>> buildChecked(const std::string& fileName, const std::string& text,
                                               const SceneCheck& check);

    std::filesystem::path root_;
    std::map<std::string, Ref<SceneObject>> prefabs_;
    std::map<std::string, std::vector<std::string>> failedPrefabs_;
    std::vector<std::string> loading_;  // prefab files being loaded, for cycle detection
    bool validating_ = false;           // missing assets are problems, not log lines
};

// Normalises a content path; empty when it is absolute, empty or leaves content/.
std::string normalContentPath(const std::string& path);

}  // namespace quiver
