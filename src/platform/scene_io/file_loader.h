#pragma once
// Builds one scene or prefab file's objects from its JSON (SceneFiles drives
// it): objects first, then every component's fields, so a reference may name
// any object of the file. Each problem is added to the caller's list as
// "file: /json/pointer: what is wrong" and loading goes on, so one pass finds
// them all; the caller destroys what was built when the list is not empty.

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/scene_io/component_registry.h"
#include "platform/scene_io/load_context.h"
#include "platform/scene_io/scene_file.h"

namespace quiver {

class FileLoader : public LoadContext {
public:
    FileLoader(SceneFiles& files, std::string file, std::vector<std::string>& problems)
        : files_(files), file_(std::move(file)), problems_(problems) {}

    void report(const std::string& pointer, const std::string& what);
    // The document, or nothing when the text is not JSON (reported with its line and column).
    std::optional<Json> parse(const std::string& text);

    // Scene: {"objects": [...]}. Returns the root objects.
    std::vector<Ref<SceneObject>> buildScene(const Json& doc);
    // Prefab: {"root": {...}}, built under a template.
    Ref<SceneObject> buildPrefab(const Json& doc);
    // Runs a check of the built scene's content, adding what it finds to the problems.
    void check(const std::vector<Ref<SceneObject>>& roots, const SceneCheck& sceneCheck);

    // ---- LoadContext ----

    Ref<SceneObject> object(const std::string& reference) override;
    Ref<Component> component(const std::string& reference, const std::string& typeName,
                             const std::function<bool(const Component&)>& fits) override;
    Ref<SceneObject> prefab(const std::string& contentPath) override;
    std::filesystem::path contentFile(const std::string& contentPath) override;
    void missingAsset(const std::string& what) override;

private:
    struct PendingFields {
        Ref<Component> component;
        const ComponentInfo* info;
        const Json* json;
        std::string pointer;
    };

    bool expectObject(const Json& j, const std::string& pointer, const std::vector<std::string>& keys);
    template <class T>
    std::optional<T> readValue(const Json& j, const std::string& key, const std::string& pointer);
    void registerId(const Json& j, const std::string& pointer, std::function<void(const std::string&)> add);
    void applyObjectKeys(SceneObject& o, const Json& j, const std::string& pointer);

    // `level` is the object's in its hierarchy, a root being 1 (kMaxHierarchyDepth).
    Ref<SceneObject> buildObject(const Json& j, const std::string& pointer, Ref<SceneObject> parent, int level,
                                 bool asTemplate = false);
    void buildChildren(Ref<SceneObject> parent, const Json& children, const std::string& pointer, int level);
    void buildComponents(SceneObject& o, const Json& list, const std::string& pointer);
    Ref<SceneObject> buildInstance(const Json& j, const std::string& pointer, Ref<SceneObject> parent, int level,
                                   bool asTemplate);
    // {"Type": {field: value}}: fields of the first component of each type on the object.
    void overrideComponents(SceneObject& o, const Json& map, const std::string& pointer);
    // {"child/path": {name, tag, active, position, rotation, scale, components}}.
    void applyOverrides(SceneObject& o, const Json& map, const std::string& pointer);
    void readAllFields();
    std::string placeOf(const Component& c) const;

    SceneFiles& files_;
    std::string file_;
    std::vector<std::string>& problems_;
    std::map<std::string, Ref<SceneObject>> objectIds_;
    std::map<std::string, Ref<Component>> componentIds_;
    std::set<std::string> usedIds_;
    std::vector<PendingFields> pending_;
    // Where the file writes each object and component it builds or overrides, for checks of the built scene.
    std::unordered_map<const SceneObject*, std::string> objectPlaces_;
    std::unordered_map<const Component*, std::string> componentPlaces_;
};

}  // namespace quiver
