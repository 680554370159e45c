// Scene-file table of the renderers, and the mesh and material fields.

#include <algorithm>
#include <fstream>
#include <map>
#include <sstream>

#include "platform/core/process_state.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/model_mesh.h"
#include "platform/render/render_fields.h"
#include "platform/render/scene_lighting.h"
#include "platform/render/skinned_mesh_renderer.h"
#include "platform/scene_io/platform_components.h"

namespace quiver {

namespace {

// Materials read from files, by full path. Fields naming the same file share one Material object,
// so a change made through one of them shows in all. A process reset empties the map, and the next
// read loads the file again.
std::map<std::string, std::shared_ptr<Material>>& materialFiles() {
    static auto* files = [] {
        auto* m = new std::map<std::string, std::shared_ptr<Material>>();
        ProcessState::onReset([m] { m->clear(); });
        return m;
    }();
    return *files;
}

// Keys that are absent leave the Material's own defaults in place. Nested readers report where
// they failed relative to their own value, so the handlers for flags, nearFade and colors put
// their key in front: a fault in _Color is placed at "/colors/_Color" followed by the inner
// position.
std::shared_ptr<Material> readMaterialObject(const Json& j, LoadContext& ctx, const std::string& name) {
    // One table serves both the check for unknown keys and the reading below, so a new flag needs
    // only an entry here.
    const std::pair<const char*, bool Material::*> flags[] = {{"transparent", &Material::transparent},
                                                              {"lit", &Material::lit},
                                                              {"castsShadow", &Material::castsShadow}};
    auto isFlag = [&](const std::string& key) {
        return std::any_of(std::begin(flags), std::end(flags), [&](const auto& f) { return key == f.first; });
    };
    // Runs before anything is read, so a misspelt key such as "color" is an error instead of being
    // silently ignored.
    for (auto& [key, value] : j.items())
        if (key != "shader" && key != "colors" && key != "nearFade" && !isFlag(key))
            throw FieldError("/" + key, "unknown key '" + key + "' in a material");
    auto m = std::make_shared<Material>();
    m->name = name;
    if (j.contains("shader")) m->shader = FieldTraits<std::string>::read(j["shader"], ctx);
    for (const auto& [key, member] : flags) {
        if (!j.contains(key)) continue;
        try {
            (*m).*member = FieldTraits<bool>::read(j[key], ctx);
        } catch (const FieldError& e) {
            throw FieldError(std::string("/") + key + e.where, e.what());
        }
    }
    if (j.contains("nearFade")) {
        try {
            m->nearFade = FieldTraits<NearFade>::read(j["nearFade"], ctx);
        } catch (const FieldError& e) {
            throw FieldError("/nearFade" + e.where, e.what());
        }
    }
    if (j.contains("colors")) {
        if (!j["colors"].is_object())
            throw FieldError("/colors", "expected {\"_Color\": [r, g, b]}, got " + describeJson(j["colors"]));
        // Property names are not checked here: whatever the key is, it goes to setColor.
        for (auto& [property, value] : j["colors"].items()) {
            try {
                m->setColor(property, FieldTraits<Color>::read(value, ctx));
            } catch (const FieldError& e) {
                throw FieldError("/colors/" + property + e.where, e.what());
            }
        }
    }
    return m;
}

// "models/gate.glb#Pane": the mesh Pane of that model file; "models/arrow.glb": its first mesh.
std::shared_ptr<const Mesh> readModelMesh(const std::string& text, LoadContext& ctx) {
    auto hash = text.find('#');
    // Without a '#' the path is the whole text, since substr(0, npos) takes everything, and the
    // name is empty, which modelMesh takes as the first mesh. "models/gate.glb#" ends up the same
    // way.
    std::string path = text.substr(0, hash), meshName = hash == std::string::npos ? "" : text.substr(hash + 1);
    try {
        return modelMesh(ModelFile::load(ctx.contentFile(path), path), meshName);
    } catch (const ModelFileError& e) {
        // Covers both a file that fails to load and a mesh name it does not hold, turning either
        // into the field error that this reader's callers get for other bad values.
        throw FieldError("", e.what());
    }
}

}  // namespace

// Shape names are tried first, and only text with a '/' or '.' is taken as a model file: "arrow"
// is the built-in shape, "arrow.glb" a file. A misspelt shape such as "spere" has neither and gets
// the error listing the shapes.
std::shared_ptr<const Mesh> FieldTraits<std::shared_ptr<const Mesh>>::read(const Json& j, LoadContext& ctx) {
    if (j.is_null()) return nullptr;
    if (j.is_string()) {
        std::string text = j.get<std::string>();
        if (auto shape = Mesh::shapeNamed(text)) return Mesh::primitive(*shape);
        if (text.find('/') != std::string::npos || text.find('.') != std::string::npos) return readModelMesh(text, ctx);
    }
    throw FieldError("", "expected a shape name (box, sphere, cylinder, cone, capsule, plane, arrow), got " +
                             describeJson(j));
}

// Null gives no material, an object is an inline material made anew for each field and left
// unnamed, and a string names a file whose material is shared.
std::shared_ptr<Material> FieldTraits<std::shared_ptr<Material>>::read(const Json& j, LoadContext& ctx) {
    if (j.is_null()) return nullptr;
    if (j.is_object()) return readMaterialObject(j, ctx, "");
    if (!j.is_string()) throw FieldError("", "expected a material file or {\"colors\": ...}, got " + describeJson(j));
    std::string path = j.get<std::string>();
    auto full = ctx.contentFile(path);
    auto& files = materialFiles();
    // A file already read is not opened again, so edits to it on disk show only after a process
    // reset.
    if (auto it = files.find(full.string()); it != files.end()) return it->second;
    std::ifstream in(full);
    std::stringstream text;
    text << in.rdbuf();
    Json doc;
    try {
        doc = Json::parse(text.str());
    } catch (const Json::exception& e) {
        throw FieldError("", "material file \"" + path + "\" is not valid JSON");
    }
    if (!doc.is_object()) throw FieldError("", "material file \"" + path + "\" must hold an object");
    try {
        auto m = readMaterialObject(doc, ctx, path);
        // Stored only once the whole object has been read, so a file that failed is tried again by
        // the next field naming it.
        files[full.string()] = m;
        return m;
    } catch (const FieldError& e) {
        // The position found lies inside the material file, not in the JSON that names it, so it
        // moves into the message and the error's own position is left empty. A bad "lit" reads as:
        // in material file "..." at /lit.
        throw FieldError("",
                         "in material file \"" + path + "\" at " + (e.where.empty() ? "/" : e.where) + ": " + e.what());
    }
}

// Both renderers get the same two fields, which are members of Drawable rather than of T, hence
// inheritedField.
template <class T>
static ComponentInfo renderer(std::string name) {
    return component<T>(std::move(name), {inheritedField<T>("mesh", &Drawable::mesh),
                                          inheritedField<T>("sharedMaterials", &Drawable::sharedMaterials)});
}

// The strings are the names used in scene files: a C++ member can be renamed freely, but changing
// its string stops existing scenes from matching it.
ComponentTable renderComponents() {
    return {renderer<MeshRenderer>("MeshRenderer"), renderer<SkinnedMeshRenderer>("SkinnedMeshRenderer"),
            component<Camera>("Camera", {field("fieldOfView", &Camera::fieldOfView),
                                         field("nearClipPlane", &Camera::nearClipPlane),
                                         field("farClipPlane", &Camera::farClipPlane),
                                         field("backgroundColor", &Camera::backgroundColor)}),
            component<SceneLighting>("SceneLighting", {field("lightDirection", &SceneLighting::lightDirection),
                                                       field("lightColor", &SceneLighting::lightColor),
                                                       field("lightIntensity", &SceneLighting::lightIntensity),
                                                       field("skyFill", &SceneLighting::skyFill),
                                                       field("groundFill", &SceneLighting::groundFill),
                                                       field("skyTint", &SceneLighting::skyTint),
                                                       field("fogStart", &SceneLighting::fogStart),
                                                       field("fogEnd", &SceneLighting::fogEnd),
                                                       field("shadowPlane", &SceneLighting::shadowPlane),
                                                       field("shadowStrength", &SceneLighting::shadowStrength),
                                                       field("shadowFadeHeight", &SceneLighting::shadowFadeHeight)})};
}

}  // namespace quiver
