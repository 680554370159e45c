#pragma once
// What a field reader may ask of the file being loaded: its ids, prefabs and
// content paths. Fields are read once every object of the file exists, so a
// reference may name any object of the file, before or after its own.

#include <filesystem>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>

#include "platform/core/ref.h"

namespace quiver {

// A value that cannot be read. `where` is a JSON pointer suffix relative to
// the field ("" for the field itself, "/2" for its third entry).
class FieldError : public std::runtime_error {
public:
    FieldError(std::string suffix, const std::string& what) : std::runtime_error(what), where(std::move(suffix)) {}
    std::string where;
};

class LoadContext {
public:
    virtual ~LoadContext() = default;
    // "@id" or "@id/child/path": an object of this file. Throws FieldError when unknown.
    virtual Ref<SceneObject> object(const std::string& reference) = 0;
    // "@id": a component with that id, or the first component on the object with that id
    // (or at "@id/child/path") for which `fits` holds. Throws FieldError when there is none.
    virtual Ref<Component> component(const std::string& reference, const std::string& typeName,
                                     const std::function<bool(const Component&)>& fits) = 0;
    // The template object of a prefab file, loaded once per process.
    virtual Ref<SceneObject> prefab(const std::string& contentPath) = 0;
    // A file under content/; throws FieldError for a path that leaves content/ or does not exist.
    virtual std::filesystem::path contentFile(const std::string& contentPath) = 0;
    // A content file that a field names is missing or cannot be decoded (a
    // sound), and the field has a stand-in that lets the game go on. While
    // content is validated this is a problem of the file: it throws
    // FieldError(what). A game load writes `what` to the log, naming the file
    // being loaded, and returns; the field then takes its stand-in.
    virtual void missingAsset(const std::string& what) = 0;
};

}  // namespace quiver
