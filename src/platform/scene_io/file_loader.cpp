/*
 * Turns a parsed document into live objects in two passes. buildScene and buildPrefab go down the
 * JSON through buildObject and buildInstance, which create objects, note ids and places, and queue
 * components in pending_. readAllFields then drains that queue, and the field readers call back
 * into object(), component() and prefab(), which look up the ids noted in the first pass. A
 * FieldError thrown on the way is caught near its key and becomes a report() entry, so building
 * carries on with the next item. The queue holds raw pointers into the document, so it must be
 * drained before the caller lets the document go.
 */
#include "platform/scene_io/file_loader.h"

#include <algorithm>

#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/scene_io/quick_json.h"

namespace quiver {

namespace fs = std::filesystem;

namespace {

// Escapes one key for use in a JSON pointer: "a/b~c" becomes "a~1b~0c". Going character by
// character keeps the '~' of an inserted "~1" from being escaped again.
std::string escapePointer(const std::string& key) {
    std::string out;
    for (char c : key) {
        if (c == '~') out += "~0";
        else if (c == '/') out += "~1";
        else out += c;
    }
    return out;
}

std::string locate(const std::string& text, size_t byte) {
    size_t line = 1, column = 1;
    for (size_t i = 0; i < byte && i < text.size(); ++i) {
        if (text[i] == '\n') ++line, column = 1;
        else ++column;
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

// "prefab" is absent because buildObject sends any object with that key to buildInstance before
// this list is used.
const std::vector<std::string> kObjectKeys = {"id",       "name",  "tag",        "active",  "position",
                                              "rotation", "scale", "components", "children"};
// Here "components" is a map from type to fields, not the list a plain object has.
const std::vector<std::string> kInstanceKeys = {"prefab",   "id",    "name",       "tag",      "active",   "position",
                                                "rotation", "scale", "components", "children", "overrides"};

bool isOneOf(const std::string& key, const std::vector<std::string>& keys) {
    for (auto& k : keys)
        if (k == key) return true;
    return false;
}

// Levels of a hierarchy, its root being level 1; walked without recursion.
int hierarchyHeight(const SceneObject& root) {
    int height = 0;
    // Each entry pairs an object with its level, so a root with one child and one grandchild ends
    // at height 3.
    std::vector<std::pair<const SceneObject*, int>> stack{{&root, 1}};
    while (!stack.empty()) {
        auto [o, level] = stack.back();
        stack.pop_back();
        height = std::max(height, level);
        for (auto& child : o->children())
            if (auto* c = child.get()) stack.emplace_back(c, level + 1);
    }
    return height;
}

const std::string kTooDeep = "objects nest deeper than " + std::to_string(kMaxHierarchyDepth) + " levels";

}  // namespace

// An empty pointer means the whole document and is shown as "/".
void FileLoader::report(const std::string& pointer, const std::string& what) {
    problems_.push_back(file_ + ": " + (pointer.empty() ? "/" : pointer) + ": " + what);
}

std::optional<Json> FileLoader::parse(const std::string& text) {
    // The parser takes a NUL byte for the end of the text; JSON text never holds one.
    if (auto nul = text.find('\0'); nul != std::string::npos) {
        report("", "not valid JSON at " + locate(text, nul) + ": a NUL byte");
        return std::nullopt;
    }
    try {
        return parseJson(text);
    } catch (const Json::parse_error& e) {
        // The library's message opens with its own tag and position; only the part from "syntax
        // error" on is kept, as locate() gives the position.
        std::string what = e.what();
        auto colon = what.find("syntax error");
        report("", "not valid JSON at " + locate(text, e.byte ? e.byte - 1 : 0) +
                       (colon != std::string::npos ? ": " + what.substr(colon) : ""));
        return std::nullopt;
    } catch (const Json::exception& e) {
        // Numbers too large for a double, and the like.
        std::string what = e.what();
        auto bracket = what.find("] ");
        report("", "not valid JSON: " + (bracket != std::string::npos ? what.substr(bracket + 2) : what));
        return std::nullopt;
    }
}

// Objects that could not be built are left out, so an index in the result may differ from the
// index in "objects".
std::vector<Ref<SceneObject>> FileLoader::buildScene(const Json& doc) {
    std::vector<Ref<SceneObject>> roots;
    if (!expectObject(doc, "", {"objects"})) return roots;
    if (!doc.contains("objects") || !doc["objects"].is_array()) {
        report("/objects", "a scene needs a list of objects");
        return roots;
    }
    const Json& objects = doc["objects"];
    for (size_t i = 0; i < objects.size(); ++i)
        if (auto o = buildObject(objects[i], "/objects/" + std::to_string(i), {}, 1)) roots.push_back(o);
    // Must follow the whole loop: a field in the first root may refer to an id that is only
    // registered while the last root is built.
    readAllFields();
    return roots;
}

Ref<SceneObject> FileLoader::buildPrefab(const Json& doc) {
    if (!expectObject(doc, "", {"root"})) return {};
    if (!doc.contains("root")) {
        report("/root", "a prefab needs a root object");
        return {};
    }
    // Only the root is created as a template; its descendants are ordinary objects created under
    // it.
    Ref<SceneObject> root = buildObject(doc["root"], "/root", {}, 1, true);
    readAllFields();
    return root;
}

// The place lookup handed to the check captures this loader, so it must not be used after the
// loader is gone.
void FileLoader::check(const std::vector<Ref<SceneObject>>& roots, const SceneCheck& sceneCheck) {
    BuiltScene scene{roots, [this](const Component& c) { return placeOf(c); }};
    for (auto& [pointer, what] : sceneCheck(scene)) report(pointer, what);
}

// A component copied from a prefab has no place of its own unless an override names it. The walk
// up the parents then finds the nearest object the file wrote, so a component deep inside the
// instance at "/objects/2" is reported there.
std::string FileLoader::placeOf(const Component& c) const {
    if (auto it = componentPlaces_.find(&c); it != componentPlaces_.end()) return it->second;
    for (auto o = c.object(); o; o = o->parent())
        if (auto it = objectPlaces_.find(o.get()); it != objectPlaces_.end()) return it->second;
    return "";
}

// ---- LoadContext ----------------------------------------------------------

Ref<SceneObject> FileLoader::object(const std::string& reference) {
    if (reference.empty() || reference[0] != '@')
        throw FieldError("", "a reference starts with '@', got \"" + reference + "\"");
    std::string rest = reference.substr(1);
    auto slash = rest.find('/');
    // registerId refuses ids with a '/', so the first slash ends the id: "@lamp/arm/bulb" is id
    // "lamp" and child path "arm/bulb". Without a slash, substr up to npos takes the whole rest.
    std::string id = rest.substr(0, slash);
    auto it = objectIds_.find(id);
    if (it == objectIds_.end()) throw FieldError("", "no object with id '" + id + "' in this file");
    if (slash == std::string::npos) return it->second;
    auto found = it->second->findChild(rest.substr(slash + 1));
    if (!found) throw FieldError("", "object '" + id + "' has no child at '" + rest.substr(slash + 1) + "'");
    return found;
}

Ref<Component> FileLoader::component(const std::string& reference, const std::string& typeName,
                                     const std::function<bool(const Component&)>& fits) {
    // Component ids are tried first. Objects and components share usedIds_, so an id can't mean
    // both, and a reference with a child path never matches here. A component id of the wrong type
    // is an error and does not fall through to the object lookup.
    if (reference.size() > 1 && reference[0] == '@') {
        auto it = componentIds_.find(reference.substr(1));
        if (it != componentIds_.end()) {
            if (!fits(*it->second))
                throw FieldError("", "'" + reference + "' is a " + std::string(it->second->typeName()) + ", not a " +
                                         typeName);
            return it->second;
        }
    }
    Ref<SceneObject> o = object(reference);
    for (auto& c : o->components())
        if (c && fits(*c)) return c;
    throw FieldError("", "object '" + reference + "' has no " + typeName);
}

// Passes on this load's own problem list, so the prefab file's problems can join those of the file
// that names it.
Ref<SceneObject> FileLoader::prefab(const std::string& contentPath) {
    return files_.loadPrefab(contentPath, problems_);
}

fs::path FileLoader::contentFile(const std::string& contentPath) {
    std::string normal = normalContentPath(contentPath);
    if (normal.empty()) throw FieldError("", "path \"" + contentPath + "\" leaves content/");
    fs::path full = files_.root_ / normal;
    // With an error code, a file system failure counts as "no file"; the throwing form would raise
    // an exception that readValue does not catch.
    std::error_code ec;
    if (!fs::is_regular_file(full, ec)) throw FieldError("", "no file \"" + normal + "\" in content/");
    return full;
}

void FileLoader::missingAsset(const std::string& what) {
    // Throwing makes this an entry in the problem list; the log branch leaves the list alone, so
    // the load is not failed by it.
    if (files_.validating_) throw FieldError("", what);
    Log::error(file_ + ": " + what + "; going on without it");
}

// ---- building -------------------------------------------------------------

bool FileLoader::expectObject(const Json& j, const std::string& pointer, const std::vector<std::string>& keys) {
    if (!j.is_object()) {
        report(pointer, "expected an object, got " + describeJson(j));
        return false;
    }
    // Unknown keys are reported but the result stays true, so a misspelt "postion" does not hide
    // problems in the rest of the object.
    for (auto& [key, value] : j.items())
        if (!isOneOf(key, keys)) report(pointer + "/" + escapePointer(key), "unknown key '" + key + "'");
    return true;
}

// Returns nothing both for an absent key, silently, and for an unreadable value, after reporting
// it. A caller that must tell them apart checks contains() itself. The key goes into the pointer
// unescaped, so it must be free of '/' and '~'.
template <class T>
std::optional<T> FileLoader::readValue(const Json& j, const std::string& key, const std::string& pointer) {
    if (!j.contains(key)) return std::nullopt;
    try {
        return FieldTraits<T>::read(j[key], *this);
    } catch (const FieldError& e) {
        report(pointer + "/" + key + e.where, e.what());
        return std::nullopt;
    }
}

// Calls `add` only for a valid id not yet used in the file. On a duplicate the first holder keeps
// the id, and references go on resolving to it.
void FileLoader::registerId(const Json& j, const std::string& pointer, std::function<void(const std::string&)> add) {
    if (!j.contains("id")) return;
    auto id = readValue<std::string>(j, "id", pointer);
    if (!id) return;
    if (id->empty() || id->find('/') != std::string::npos || (*id)[0] == '@') {
        report(pointer + "/id", "an id must be a non-empty name without '/' or a leading '@'");
        return;
    }
    if (!usedIds_.insert(*id).second) {
        report(pointer + "/id", "id '" + *id + "' is used twice in this file");
        return;
    }
    add(*id);
}

// A key that is absent or unreadable leaves the current value, which is how an instance keeps what
// its prefab set.
void FileLoader::applyObjectKeys(SceneObject& o, const Json& j, const std::string& pointer) {
    if (auto name = readValue<std::string>(j, "name", pointer)) o.name = *name;
    if (auto tag = readValue<std::string>(j, "tag", pointer)) o.tag = *tag;
    if (auto active = readValue<bool>(j, "active", pointer)) o.setActive(*active);
    if (auto p = readValue<Vec3>(j, "position", pointer)) o.transform().setLocalPosition(*p);
    if (auto r = readValue<Quat>(j, "rotation", pointer)) o.transform().setLocalRotation(*r);
    if (auto s = readValue<Vec3>(j, "scale", pointer)) o.transform().setLocalScale(*s);
}

Ref<SceneObject> FileLoader::buildObject(const Json& j, const std::string& pointer, Ref<SceneObject> parent, int level,
                                         bool asTemplate) {
    // Building goes down the file's nesting by recursion, and so do the world's walks of what it builds.
    if (level > kMaxHierarchyDepth) {
        report(pointer, kTooDeep + ": this object is level " + std::to_string(level));
        return {};
    }
    // The mere presence of "prefab" decides, whatever its value; buildInstance reports a value
    // that is not a string.
    if (j.is_object() && j.contains("prefab")) return buildInstance(j, pointer, parent, level, asTemplate);
    if (!expectObject(j, pointer, kObjectKeys)) return {};
    auto& world = World::get();
    Ref<SceneObject> o = asTemplate ? world.createTemplate("Object") : world.create("Object", parent);
    objectPlaces_[o.get()] = pointer;
    registerId(j, pointer, [&](const std::string& id) { objectIds_[id] = o; });
    applyObjectKeys(*o, j, pointer);
    if (j.contains("components")) buildComponents(*o, j["components"], pointer + "/components");
    if (j.contains("children")) buildChildren(o, j["children"], pointer + "/children", level + 1);
    return o;
}

// The built children need no collecting, since each is created under its parent. One that fails is
// skipped and its siblings are still built.
void FileLoader::buildChildren(Ref<SceneObject> parent, const Json& children, const std::string& pointer, int level) {
    if (!children.is_array()) {
        report(pointer, "expected a list of objects, got " + describeJson(children));
        return;
    }
    for (size_t i = 0; i < children.size(); ++i)
        buildObject(children[i], pointer + "/" + std::to_string(i), parent, level);
}

void FileLoader::buildComponents(SceneObject& o, const Json& list, const std::string& pointer) {
    if (!list.is_array()) {
        report(pointer, "expected a list of components, got " + describeJson(list));
        return;
    }
    for (size_t i = 0; i < list.size(); ++i) {
        std::string at = pointer + "/" + std::to_string(i);
        const Json& c = list[i];
        if (!c.is_object()) {
            report(at, "expected a component object, got " + describeJson(c));
            continue;
        }
        auto type = readValue<std::string>(c, "type", at);
        if (!type) {
            // A type of the wrong kind was already reported by readValue; only a missing one still
            // needs a message.
            if (!c.contains("type")) report(at + "/type", "a component needs a type");
            continue;
        }
        const ComponentInfo* info = ComponentRegistry::get().find(*type);
        if (!info) {
            report(at + "/type", "unknown component type '" + *type + "'");
            continue;
        }
        Ref<Component> comp = o.attach(info->make());
        componentPlaces_[comp.get()] = at;
        registerId(c, at, [&](const std::string& id) { componentIds_[id] = comp; });
        if (auto enabled = readValue<bool>(c, "enabled", at)) comp->setEnabled(*enabled);
        // Stores the address of the list's element, not a copy. The component is already attached
        // and may be referred to, but its fields keep their defaults until readAllFields.
        pending_.push_back({comp, info, &c, at});
    }
}

Ref<SceneObject> FileLoader::buildInstance(const Json& j, const std::string& pointer, Ref<SceneObject> parent,
                                           int level, bool asTemplate) {
    if (!expectObject(j, pointer, kInstanceKeys)) return {};
    auto path = readValue<std::string>(j, "prefab", pointer);
    if (!path) return {};
    Ref<SceneObject> tmpl;
    try {
        tmpl = prefab(*path);
    } catch (const FieldError& e) {
        report(pointer + "/prefab" + e.where, e.what());
        return {};
    }
    // The prefab's root takes the instance's own level, hence the minus one: a prefab 4 levels
    // high placed at level 3 reaches level 6. Checking before instantiate means no copy is left
    // behind on failure.
    if (int deepest = level + hierarchyHeight(*tmpl) - 1; deepest > kMaxHierarchyDepth) {
        report(pointer + "/prefab",
               kTooDeep + ": prefab \"" + *path + "\" placed here reaches level " + std::to_string(deepest));
        return {};
    }
    auto& world = World::get();
    Ref<SceneObject> o = world.instantiate(tmpl, parent);
    // A prefab whose root is an instance of another prefab keeps the copy out of every scene.
    if (asTemplate) world.markAsTemplate(o);
    objectPlaces_[o.get()] = pointer;
    registerId(j, pointer, [&](const std::string& id) { objectIds_[id] = o; });
    // The steps from here on change the copy, not the template. Overrides come before children, so
    // their paths are looked up among what the prefab brought, not among the children this
    // instance adds.
    applyObjectKeys(*o, j, pointer);
    if (j.contains("components")) overrideComponents(*o, j["components"], pointer + "/components");
    if (j.contains("overrides")) applyOverrides(*o, j["overrides"], pointer + "/overrides");
    if (j.contains("children")) buildChildren(o, j["children"], pointer + "/children", level + 1);
    return o;
}

void FileLoader::overrideComponents(SceneObject& o, const Json& map, const std::string& pointer) {
    if (!map.is_object()) {
        report(pointer, "expected {\"Type\": {fields}}, got " + describeJson(map));
        return;
    }
    for (auto& [type, fields] : map.items()) {
        std::string at = pointer + "/" + escapePointer(type);
        const ComponentInfo* info = ComponentRegistry::get().find(type);
        if (!info) {
            report(at, "unknown component type '" + type + "'");
            continue;
        }
        Ref<Component> target;
        // Matches the exact type name and stops at the first; a second component of the same type
        // on the object can't be reached this way.
        for (auto& c : o.components())
            if (c && c->typeName() == info->name) {
                target = c;
                break;
            }
        if (!target) {
            report(at, "'" + o.name + "' has no " + type + " to override");
            continue;
        }
        if (!fields.is_object()) {
            report(at, "expected an object of fields, got " + describeJson(fields));
            continue;
        }
        // From now on a check's findings about this component point at the override rather than at
        // the instance.
        componentPlaces_[target.get()] = at;
        pending_.push_back({target, info, &fields, at});
    }
}

void FileLoader::applyOverrides(SceneObject& o, const Json& map, const std::string& pointer) {
    if (!map.is_object()) {
        report(pointer, "expected {\"child/path\": {...}}, got " + describeJson(map));
        return;
    }
    for (auto& [path, changes] : map.items()) {
        // The child path is a single key, so its slashes are escaped: "arm/bulb" gives
        // "/overrides/arm~1bulb".
        std::string at = pointer + "/" + escapePointer(path);
        Ref<SceneObject> target = o.findChild(path);
        if (!target) {
            report(at, "'" + o.name + "' has no child at '" + path + "'");
            continue;
        }
        // An override can't give an id, children or nested overrides; such a key is reported and
        // the others still apply.
        if (!expectObject(changes, at, {"name", "tag", "active", "position", "rotation", "scale", "components"}))
            continue;
        applyObjectKeys(*target, changes, at);
        if (changes.contains("components")) overrideComponents(*target, changes["components"], at + "/components");
    }
}

void FileLoader::readAllFields() {
    for (auto& p : pending_) {
        Component* c = p.component.get();
        if (!c) continue;
        // Fields address the most derived object, wherever its Component base sits.
        readFields(p.info->fields, p.info->name, dynamic_cast<void*>(c), *p.json, *this, p.pointer, kComponentKeys,
                   [&](const std::string& where, const std::string& what) { report(where, what); });
        // Runs right after this component's own fields, even when some of them failed to read.
        // Components later in the queue still have unread fields, so a validate function should
        // not rely on them. An empty field name places the problem on the component itself.
        if (p.info->validate)
            for (auto& [fieldName, what] : p.info->validate(*c))
                report(p.pointer + (fieldName.empty() ? "" : "/" + fieldName), what);
    }
    pending_.clear();
}

}  // namespace quiver
