/*
 * Keeps the slot tables that object and component handles resolve through, and builds the errors
 * thrown when a Ref is used after get() gave null. Generation 0 marks a handle that never named
 * anything, so it gets the "empty" wording; other handles ask the slot table for the epitaph of
 * what they once named.
 */
#include "platform/core/ref.h"

#include <cxxabi.h>

#include <cstdlib>
#include <map>
#include <mutex>
#include <typeindex>

#include "platform/core/scene_object.h"
#include "platform/core/storage.h"

namespace quiver::detail {

const std::function<Handle(Handle, bool)>* activeRemap = nullptr;

HeapSlots<SceneObject>& objectSlots() {
    static HeapSlots<SceneObject> table(objectIndex);
    return table;
}

HeapSlots<Component>& componentSlots() {
    static HeapSlots<Component> table(componentIndex);
    return table;
}

void throwDeadObject(Handle h) {
    if (h.generation == 0) throw DeadReferenceError("use of an empty SceneObject reference");
    std::string name = objectSlots().epitaph(h);
    throw DeadReferenceError("use of a destroyed SceneObject" + (name.empty() ? "" : " '" + name + "'"));
}

void throwDeadComponent(Handle h, const char* wanted) {
    if (h.generation == 0) throw DeadReferenceError(std::string("use of an empty ") + wanted + " reference");
    std::string what = componentSlots().epitaph(h);
    throw DeadReferenceError(std::string("use of a destroyed ") + wanted + (what.empty() ? "" : " (" + what + ")"));
}

// Demangles a type's name once and caches the part after the last "::", so quiver::Component gives
// Component. The returned pointer stays valid as more types are added, because map nodes don't
// move.
const char* shortTypeName(const std::type_info& type) {
    static std::map<std::type_index, std::string> names;
    auto it = names.find(type);
    if (it == names.end()) {
        int status = 0;
        char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
        std::string full = status == 0 && demangled ? demangled : type.name();
        std::free(demangled);
        auto colon = full.rfind("::");
        if (colon != std::string::npos) full = full.substr(colon + 2);
        it = names.emplace(type, full).first;
    }
    return it->second.c_str();
}

}  // namespace quiver::detail
