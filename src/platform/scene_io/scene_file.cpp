/*
 * Builds scene files into the world and keeps prefab files as cached templates, all or nothing for
 * each file. A path is normalised, its text read, and a FileLoader collects problems in a list the
 * calling method owns; if the list is not empty, the objects are destroyed and the problems thrown
 * or returned. The prefab maps and the loading_ stack are shared by all loads and keyed by
 * normalised path, so they hold for one content root only. readBuildList() builds no objects: its
 * entries call buildScene() when they are run.
 */
#include "platform/scene_io/scene_file.h"

#include <fstream>
#include <sstream>

#include "platform/core/log.h"
#include "platform/core/process_state.h"
#include "platform/core/world.h"
#include "platform/scene_io/file_loader.h"

namespace quiver {

namespace fs = std::filesystem;

namespace {

std::string joinLines(const std::vector<std::string>& lines) {
    std::string out;
    for (auto& l : lines) out += (out.empty() ? "" : "\n") + l;
    return out;
}

}  // namespace

// The base is initialised before the member, so the text is joined before the list is moved away.
SceneLoadError::SceneLoadError(std::vector<std::string> list)
    : std::runtime_error(joinLines(list)), problems(std::move(list)) {}

std::string normalContentPath(const std::string& path) {
    // A backslash separates directories on Windows and is an ordinary character elsewhere, so one
    // path would mean two things.
    if (path.empty() || path.find('\\') != std::string::npos || path.find('\0') != std::string::npos) return {};
    fs::path p(path);
    if (p.is_absolute() || p.has_root_name()) return {};
    fs::path normal = p.lexically_normal();
    // Normalising leaves any .. that climbs out at the front, so the first part tells: a/../b
    // becomes b, while a/../../b becomes ../b and is refused.
    if (normal.empty() || *normal.begin() == ".." || normal == ".") return {};
    return normal.generic_string();
}

// ---- SceneFiles -----------------------------------------------------------

SceneFiles& SceneFiles::get() { return processWide(&SceneFiles::clearCache); }

void SceneFiles::setContentRoot(const fs::path& root) {
    root_ = root;
    clearCache();
}

void SceneFiles::clearCache() {
    prefabs_.clear();
    failedPrefabs_.clear();
    loading_.clear();
}

static std::optional<std::string> readText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

static void destroyAll(const std::vector<Ref<SceneObject>>& objects) {
    for (auto& o : objects) World::get().destroyImmediate(o);
}

std::vector<Ref<SceneObject>> SceneFiles::buildSceneText(const std::string& fileName, const std::string& text) {
    return buildChecked(fileName, text, {});
}

std::vector<Ref<SceneObject>> SceneFiles::buildChecked(const std::string& fileName, const std::string& text,
                                                       const SceneCheck& check) {
    std::vector<std::string> problems;
    FileLoader loader(*this, fileName, problems);
    std::vector<Ref<SceneObject>> roots;
    {
        World::Batch batch;
        auto doc = loader.parse(text);
        if (doc) roots = loader.buildScene(*doc);
        // The check sees only a scene that built without problems; the list is then tested again,
        // and a faulty scene is destroyed before the batch ends.
        if (problems.empty() && check) loader.check(roots, check);
        if (!problems.empty()) destroyAll(roots);
    }
    if (!problems.empty()) throw SceneLoadError(problems);
    return roots;
}

std::vector<Ref<SceneObject>> SceneFiles::buildScene(const std::string& contentPath) {
    std::string normal = normalContentPath(contentPath);
    if (normal.empty()) throw SceneLoadError({contentPath + ": /: the path leaves content/"});
    auto text = readText(root_ / normal);
    if (!text) throw SceneLoadError({normal + ": /: cannot read the file"});
    return buildSceneText(normal, *text);
}

// ---- the prefab cache -----------------------------------------------------

Ref<SceneObject> SceneFiles::loadPrefab(const std::string& contentPath, std::vector<std::string>& requesterProblems) {
    std::string normal = normalContentPath(contentPath);
    if (normal.empty()) throw FieldError("", "prefab path \"" + contentPath + "\" leaves content/");
    if (auto it = prefabs_.find(normal); it != prefabs_.end() && it->second) return it->second;
    // A prefab still on the stack has come back to itself. With x, a, b loading, a request for a
    // reports a -> b -> a and leaves x out.
    for (size_t i = 0; i < loading_.size(); ++i)
        if (loading_[i] == normal) {
            std::string cycle;
            for (size_t k = i; k < loading_.size(); ++k) cycle += loading_[k] + " -> ";
            throw FieldError("", "prefab cycle: " + cycle + normal);
        }
    // The first requester got the full list; later ones get this one line, without another read of
    // the file. Only clearCache() lets it be tried again.
    if (auto failed = failedPrefabs_.find(normal); failed != failedPrefabs_.end())
        throw FieldError("", "prefab \"" + normal + "\" has errors");
    auto text = readText(root_ / normal);
    if (!text) throw FieldError("", "no prefab file \"" + normal + "\" in content/");

    std::vector<std::string> problems;
    FileLoader loader(*this, normal, problems);
    // On the stack before the build, so that prefabs requested during it can find the cycle.
    loading_.push_back(normal);
    Ref<SceneObject> root;
    try {
        World::Batch batch;
        auto doc = loader.parse(*text);
        if (doc) root = loader.buildPrefab(*doc);
    } catch (...) {
        // Left on the stack, the name would make the next request look like a cycle.
        loading_.pop_back();
        throw;
    }
    loading_.pop_back();
    if (!problems.empty()) {
        World::get().destroyImmediate(root);
        failedPrefabs_[normal] = problems;
        for (auto& p : problems) requesterProblems.push_back(p);
        throw FieldError("", "prefab \"" + normal + "\" has errors");
    }
    prefabs_[normal] = root;
    return root;
}

Ref<SceneObject> SceneFiles::prefab(const std::string& contentPath) {
    std::vector<std::string> problems;
    try {
        return loadPrefab(contentPath, problems);
    } catch (const FieldError& e) {
        // A first load that failed has filled the list already. A cycle, a missing file or a known
        // failure leaves it empty, and the exception's text is then the one problem.
        if (problems.empty()) problems.push_back(normalContentPath(contentPath) + ": /: " + e.what());
        throw SceneLoadError(problems);
    }
}

// ---- validation -----------------------------------------------------------

std::vector<std::string> SceneFiles::validate(const std::string& contentPath, const SceneCheck& check) {
    // Puts back the earlier value, not false, so a nested validate() leaves the outer one's flag
    // set; it does so on each return and on an exception.
    struct Validating {
        bool& flag;
        bool was;
        explicit Validating(bool& f) : flag(f), was(f) { flag = true; }
        ~Validating() { flag = was; }
    } validating(validating_);
    std::string normal = normalContentPath(contentPath);
    if (normal.empty()) return {contentPath + ": /: the path leaves content/"};
    auto text = readText(root_ / normal);
    if (!text) return {normal + ": /: cannot read the file"};
    std::vector<std::string> problems;
    FileLoader loader(*this, normal, problems);
    auto doc = loader.parse(*text);
    if (!doc) return problems;
    // A root member marks a prefab file. Loading it through prefab() is its validation, and
    // `check`, meant for scenes, is not run.
    if (doc->is_object() && doc->contains("root")) {
        try {
            prefab(normal);
        } catch (const SceneLoadError& e) {
            return e.problems;
        }
        return {};
    }
    World::Batch batch;  // the objects go before the batch ends, so no step of theirs runs
    try {
        destroyAll(buildChecked(normal, *text, check));
    } catch (const SceneLoadError& e) {
        return e.problems;
    }
    return {};
}

// ---- the build list -------------------------------------------------------

std::vector<SceneEntry> SceneFiles::readBuildList() {
    const std::string file = "build.json";
    auto text = readText(root_ / file);
    if (!text) throw SceneLoadError({file + ": /: cannot read the build list"});
    std::vector<std::string> problems;
    FileLoader loader(*this, file, problems);
    auto doc = loader.parse(*text);
    std::vector<SceneEntry> entries;
    if (doc) {
        // The order matters: [] on a value that is not an object throws, and on a missing key of
        // an object would add it.
        if (!doc->is_object() || !doc->contains("scenes") || !(*doc)["scenes"].is_array() || (*doc)["scenes"].empty())
            problems.push_back(file + ": /scenes: expected a non-empty list of scene files");
        else
            for (size_t i = 0; i < (*doc)["scenes"].size(); ++i) {
                const Json& s = (*doc)["scenes"][i];
                std::string at = file + ": /scenes/" + std::to_string(i) + ": ";
                std::string normal = s.is_string() ? normalContentPath(s.get<std::string>()) : "";
                if (normal.empty()) problems.push_back(at + "expected a scene path inside content/");
                else if (!fs::is_regular_file(root_ / normal)) problems.push_back(at + "no file \"" + normal + "\"");
                else entries.push_back(entryFor(normal));
            }
    }
    if (!problems.empty()) throw SceneLoadError(problems);
    return entries;
}

SceneEntry SceneFiles::entryFor(const std::string& contentPath) {
    // The path is captured by value because the callback outlives this call; the file is read when
    // it runs, not here.
    return {contentPath, [contentPath] {
                try {
                    SceneFiles::get().buildScene(contentPath);
                } catch (const SceneLoadError& e) {
                    // One line says which scene stayed out and why; any further problems follow it.
                    for (size_t i = 0; i < e.problems.size(); ++i)
                        Log::error(i == 0 ? "scene " + contentPath + " was not loaded: " + e.problems[i]
                                          : e.problems[i]);
                    throw SceneNotLoaded(contentPath);
                }
            }};
}

}  // namespace quiver
