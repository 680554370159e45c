#pragma once
// The component registry: for each component type that scene files may name,
// its fields (name, type, default) and its button-bindable methods. Each
// source folder keeps one table (e.g. src/run/run_components.cpp) built with
// component<T>(), field() and method(); registerAllComponents() adds them.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/scene_io/field_traits.h"

namespace quiver {

// The keys of a component object that belong to the component itself; no field may take them.
inline const std::vector<std::string> kComponentKeys = {"type", "id", "enabled"};

// One field of a component or record. `target` is the component (its most
// derived object) or the record itself.
struct FieldInfo {
    std::string name;
    std::function<void(void* target, const Json& value, LoadContext& ctx)> read;
    std::function<Json(const void* target)> write;
};

struct MethodInfo {
    std::string name;
    std::function<Callback(Ref<Component> target)> bind;
};

struct ComponentInfo {
    std::string name;
    const std::type_info* type = nullptr;
    std::function<std::unique_ptr<Component>()> make;
    std::vector<FieldInfo> fields;
    std::vector<MethodInfo> methods;
    // Level-data checks beyond field types; returns problems as (field, message).
    std::function<std::vector<std::pair<std::string, std::string>>(const Component&)> validate;

    const MethodInfo* method(std::string_view methodName) const;
};

using ComponentTable = std::vector<ComponentInfo>;

class ComponentRegistry {
public:
    static ComponentRegistry& get();
    void add(const ComponentTable& table);
    const ComponentInfo* find(std::string_view name) const;
    const std::map<std::string, ComponentInfo, std::less<>>& all() const { return byName_; }

private:
    std::map<std::string, ComponentInfo, std::less<>> byName_;
};

template <class Owner, class F>
FieldInfo field(std::string name, F Owner::*member) {
    FieldInfo info;
    info.name = std::move(name);
    info.read = [member](void* target, const Json& value, LoadContext& ctx) {
        static_cast<Owner*>(target)->*member = FieldTraits<F>::read(value, ctx);
    };
    info.write = [member](const void* target) {
        return FieldTraits<F>::write(static_cast<const Owner*>(target)->*member);
    };
    return info;
}

// A field that a component inherits from a non-component base (a renderer's mesh).
template <class T, class Base, class F>
FieldInfo inheritedField(std::string name, F Base::*member) {
    F T::*derived = member;
    return field<T, F>(std::move(name), derived);
}

// A field kept behind accessors (a slider's clamped value).
template <class Owner, class V>
FieldInfo property(std::string name, V (Owner::*get)() const, void (Owner::*set)(V)) {
    FieldInfo info;
    info.name = std::move(name);
    info.read = [set](void* target, const Json& value, LoadContext& ctx) {
        (static_cast<Owner*>(target)->*set)(FieldTraits<V>::read(value, ctx));
    };
    info.write = [get](const void* target) {
        return FieldTraits<V>::write((static_cast<const Owner*>(target)->*get)());
    };
    return info;
}

template <class T>
MethodInfo method(std::string name, void (T::*m)()) {
    return {std::move(name), [m](Ref<Component> target) { return Callback::method(target.as<T>(), m); }};
}

template <class T>
ComponentInfo component(std::string name, std::vector<FieldInfo> fields, std::vector<MethodInfo> methods = {}) {
    ComponentInfo info;
    info.name = std::move(name);
    info.type = &typeid(T);
    info.make = [] { return std::make_unique<T>(); };
    info.fields = std::move(fields);
    info.methods = std::move(methods);
    return info;
}

// Records: plain structs inside component fields. Specialise as
//   template <> struct FieldTraits<CustomGradient> : RecordTraits<CustomGradient> {
//       static std::vector<FieldInfo> fields() { return {field("top", &CustomGradient::top)}; }
//   };
template <class R>
struct RecordTraits {
    static std::string typeName() { return std::string("record ") + detail::shortTypeName(typeid(R)); }
    static R read(const Json& j, LoadContext& ctx);
    static Json write(const R& r) {
        Json out = Json::object();
        for (auto& f : FieldTraits<R>::fields()) out[f.name] = f.write(&r);
        return out;
    }
};

// Enumerations, written by name (an integer is accepted too). Specialise as
//   template <> struct FieldTraits<gnhw> : EnumTraits<gnhw> {
//       static std::vector<std::pair<std::string, gnhw>> names() { return {{"EN", gnhw::EN}, {"CN", gnhw::CN}}; }
//   };
template <class E>
struct EnumTraits {
    static std::string typeName() {
        std::string names;
        for (auto& [n, v] : FieldTraits<E>::names()) names += (names.empty() ? "" : "|") + n;
        return "one of " + names;
    }
    static E read(const Json& j, LoadContext&) {
        for (auto& [n, v] : FieldTraits<E>::names())
            if ((j.is_string() && j.get<std::string>() == n) || detail::integerValue(j) == static_cast<long long>(v))
                return v;
        throw FieldError("", "expected " + typeName() + ", got " + describeJson(j));
    }
    static Json write(E e) {
        for (auto& [n, v] : FieldTraits<E>::names())
            if (v == e) return n;
        return int(e);
    }
};

// Button bindings: {"target": "@id", "component": "Type", "method": "Name"}.
template <>
struct FieldTraits<Callback> {
    static std::string typeName() { return "method binding"; }
    static Callback read(const Json& j, LoadContext& ctx);
    static Json write(const Callback&) { return nullptr; }
};

// Reads every key of `fields` in `j` into `target`; unknown keys are errors.
void readFields(const std::vector<FieldInfo>& fields, const std::string& owner, void* target, const Json& j,
                LoadContext& ctx, const std::string& jsonPath, const std::vector<std::string>& reservedKeys,
                const std::function<void(const std::string&, const std::string&)>& report);

template <class R>
R RecordTraits<R>::read(const Json& j, LoadContext& ctx) {
    if (!j.is_object()) throw FieldError("", "expected an object, got " + describeJson(j));
    R r{};
    std::string firstError, firstWhere;
    readFields(FieldTraits<R>::fields(), typeName(), &r, j, ctx, "", {},
               [&](const std::string& where, const std::string& what) {
                   if (firstError.empty()) firstError = what, firstWhere = where;
               });
    if (!firstError.empty()) throw FieldError(firstWhere, firstError);
    return r;
}

}  // namespace quiver
