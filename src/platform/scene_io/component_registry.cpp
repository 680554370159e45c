/*
 * Connects scene JSON to component types: it keeps their descriptions by name, fills their fields
 * and resolves button bindings. The registry must be filled through add before a binding is read,
 * because the binding looks up its component type and method there. Errors travel as FieldError
 * with a path relative to the value being read, and each level that catches one puts its own part
 * in front. The number and description helpers at the top serve those reads and their messages.
 */
#include "platform/scene_io/component_registry.h"

#include "platform/core/process_state.h"
#include "platform/core/scene_object.h"

namespace quiver {

namespace {

constexpr size_t kDescriptionLength = 40;

// Appends the start of j.dump() to `out` until it holds at least `room` characters (all of it when
// shorter), so a value written long or nested deep is described without walking all of it: the
// recursion goes no deeper than `room`, each level adding a bracket.
void appendDumpStart(const Json& j, std::string& out, size_t room) {
    if (!j.is_structured()) {
        out += j.dump();
        return;
    }
    out += j.is_array() ? '[' : '{';
    bool first = true;
    for (auto it = j.begin(); it != j.end(); ++it) {
        // Stopping here leaves brackets unclosed, which does not show: describeJson asks for 41
        // characters, so text that stops early is over the limit and gets cut.
        if (out.size() >= room) return;
        if (!first) out += ',';
        first = false;
        if (j.is_object()) out += Json(it.key()).dump() + ':';
        appendDumpStart(*it, out, room);
    }
    out += j.is_array() ? ']' : '}';
}

}  // namespace

std::string describeJson(const Json& j) {
    std::string text;
    appendDumpStart(j, text, kDescriptionLength + 1);
    // 37 characters plus the three dots make exactly 40.
    if (text.size() > kDescriptionLength) text = text.substr(0, kDescriptionLength - 3) + "...";
    return text;
}

float numberAsFloat(const Json& j) {
    double d = j.get<double>();
    // Written as a negated <= so that NaN, which fails every comparison, is refused along with
    // values too large, such as 1e39.
    if (!(std::abs(d) <= std::numeric_limits<float>::max()))
        throw FieldError("", "number out of range for a float: " + j.dump());
    return float(d);
}

std::vector<float> readNumbers(const Json& j, size_t n, bool lastOptional) {
    // With lastOptional, n must be at least 1, as the subtraction is unsigned.
    size_t min = lastOptional ? n - 1 : n;
    std::string wanted = "a list of " + (lastOptional ? std::to_string(min) + " or " : "") + std::to_string(n) +
                         " numbers";
    if (!j.is_array() || j.size() < min || j.size() > n)
        throw FieldError("", "expected " + wanted + ", got " + describeJson(j));
    // Prefilled with 1, which is what an omitted last number becomes: with n = 4, [0.2, 0.4, 0.6]
    // gives a fourth value of 1.
    std::vector<float> out(n, 1.0f);
    for (size_t i = 0; i < j.size(); ++i) {
        std::string at = "/" + std::to_string(i);
        if (!j[i].is_number()) throw FieldError(at, "expected a number, got " + describeJson(j[i]));
        try {
            out[i] = numberAsFloat(j[i]);
        } catch (const FieldError& e) {
            // Rethrown because numberAsFloat does not know the index. A bad third number is
            // reported at "/2".
            throw FieldError(at, e.what());
        }
    }
    return out;
}

// The pointer leads into this object's methods vector, so it holds only while that vector is
// unchanged.
const MethodInfo* ComponentInfo::method(std::string_view methodName) const {
    for (auto& m : methods)
        if (m.name == methodName) return &m;
    return nullptr;
}

ComponentRegistry& ComponentRegistry::get() {
    static ComponentRegistry registry;
    return registry;
}

void ComponentRegistry::add(const ComponentTable& table) {
    for (auto& info : table) {
        for (auto& f : info.fields)
            for (auto& key : kComponentKeys)
                if (f.name == key)
                    throw std::logic_error(info.name + "." + f.name + ": the name is taken by the component itself");
        // Adding a name again overwrites the earlier entry in place. Pointers from find stay
        // valid, but MethodInfo pointers taken from the old entry do not.
        byName_[info.name] = info;
    }
}

const ComponentInfo* ComponentRegistry::find(std::string_view name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : &it->second;
}

// Needs a JSON object, and a target of the type the fields were built for, since their readers
// cast the void pointer unchecked. Unknown keys are reported before any field is read. A
// FieldError goes to report and reading continues with the next field, while a field absent from
// the JSON keeps the value it has.
void readFields(const std::vector<FieldInfo>& fields, const std::string& owner, void* target, const Json& j,
                LoadContext& ctx, const std::string& jsonPath, const std::vector<std::string>& reservedKeys,
                const std::function<void(const std::string&, const std::string&)>& report) {
    for (auto& [key, value] : j.items()) {
        bool known = false;
        for (auto& r : reservedKeys) known = known || r == key;
        for (auto& f : fields) known = known || f.name == key;
        if (!known) report(jsonPath + "/" + key, owner + " has no field '" + key + "'");
    }
    // Declaration order, not the file's: a slider's range is set before its value.
    for (auto& f : fields) {
        auto it = j.find(f.name);
        if (it == j.end()) continue;
        try {
            f.read(target, *it, ctx);
        } catch (const FieldError& e) {
            // With jsonPath "/a", field "color" and an error at "/2", the reported path is
            // "/a/color/2".
            report(jsonPath + "/" + f.name + e.where, e.what());
        }
    }
}

Callback FieldTraits<Callback>::read(const Json& j, LoadContext& ctx) {
    if (!j.is_object() || !j.contains("target") || !j.contains("component") || !j.contains("method"))
        throw FieldError("", "expected {\"target\": \"@id\", \"component\": \"Type\", \"method\": \"Name\"}, got " +
                                 describeJson(j));
    for (auto& [key, value] : j.items())
        if (key != "target" && key != "component" && key != "method")
            throw FieldError("/" + key, "unknown key '" + key + "' in a method binding");
    // The string checks come before the get calls below, so a wrong type is reported as a
    // FieldError at its own key.
    for (const char* key : {"target", "component", "method"})
        if (!j[key].is_string())
            throw FieldError(std::string("/") + key, "expected a string, got " + describeJson(j[key]));
    std::string type = j["component"].get<std::string>();
    const ComponentInfo* info = ComponentRegistry::get().find(type);
    if (!info) throw FieldError("/component", "unknown component type '" + type + "'");
    const MethodInfo* m = info->method(j["method"].get<std::string>());
    if (!m) throw FieldError("/method", type + " has no bindable method '" + j["method"].get<std::string>() + "'");
    Ref<Component> target;
    try {
        // The predicate wants the exact registered type. A component of a class derived from it
        // does not match.
        target = ctx.component(j["target"].get<std::string>(), type,
                               [info](const Component& c) { return typeid(c) == *info->type; });
    } catch (const FieldError& e) {
        throw FieldError("/target" + e.where, e.what());
    }
    return m->bind(target);
}

}  // namespace quiver
