#pragma once
// How each field type is read from a scene file and written for the docs.
//
//   int, float, bool, string      JSON number / bool / string
//   Vec2, Vec3, Color             [x, y(, z)] / [r, g, b(, a)]
//   Quat                          [x, y, z] Euler angles in degrees
//   NearFade                      [gone, whole] distances from the eye, 0 <= gone <= whole
//   Ref<SceneObject>              "@id", "@id/child/path", or {"prefab": "prefabs/x.json"}
//   Ref<T> (a component)          "@id" of the component, or of an object carrying a T
//   std::vector<X>                a JSON array of X
//   records and enums             see record() and enumeration() in component_registry.h
//
// A type gains support by specialising FieldTraits<T> with typeName(), read() and write().

#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/callback.h"
#include "platform/core/math.h"
#include "platform/core/near_fade.h"
#include "platform/core/ref.h"
#include "platform/core/scene_object.h"
#include "platform/scene_io/load_context.h"

namespace quiver {

using Json = nlohmann::json;

template <class T, class = void>
struct FieldTraits;

std::string describeJson(const Json& j);

namespace detail {

// An integer of the file as a long long; none for a non-integer or one beyond long long (a huge unsigned).
inline std::optional<long long> integerValue(const Json& j) {
    if (j.is_number_unsigned()) {
        auto v = j.get<unsigned long long>();
        if (v > static_cast<unsigned long long>(std::numeric_limits<long long>::max())) return std::nullopt;
        return static_cast<long long>(v);
    }
    if (j.is_number_integer()) return j.get<long long>();
    return std::nullopt;
}

inline FieldError integerOutOfRange(const Json& j) { return FieldError("", "integer out of range: " + j.dump()); }

}  // namespace detail

template <>
struct FieldTraits<int> {
    static std::string typeName() { return "int"; }
    static int read(const Json& j, LoadContext&) {
        constexpr int kMin = std::numeric_limits<int>::min(), kMax = std::numeric_limits<int>::max();
        if (j.is_number_integer()) {
            auto v = detail::integerValue(j);
            if (v && *v >= kMin && *v <= kMax) return int(*v);
            throw detail::integerOutOfRange(j);
        }
        if (j.is_number_float()) {
            double d = j.get<double>();
            if (d == std::floor(d)) {
                if (d >= kMin && d <= kMax) return int(d);
                throw detail::integerOutOfRange(j);
            }
        }
        throw FieldError("", "expected a whole number, got " + describeJson(j));
    }
    static Json write(int v) { return v; }
};

// A number of the file as a float; one beyond float's range is an error, never an infinity.
float numberAsFloat(const Json& j);

template <>
struct FieldTraits<float> {
    static std::string typeName() { return "float"; }
    static float read(const Json& j, LoadContext&) {
        if (!j.is_number()) throw FieldError("", "expected a number, got " + describeJson(j));
        return numberAsFloat(j);
    }
    static Json write(float v) { return v; }
};

template <>
struct FieldTraits<bool> {
    static std::string typeName() { return "bool"; }
    static bool read(const Json& j, LoadContext&) {
        if (!j.is_boolean()) throw FieldError("", "expected true or false, got " + describeJson(j));
        return j.get<bool>();
    }
    static Json write(bool v) { return v; }
};

template <>
struct FieldTraits<std::string> {
    static std::string typeName() { return "string"; }
    static std::string read(const Json& j, LoadContext&) {
        if (!j.is_string()) throw FieldError("", "expected a string, got " + describeJson(j));
        return j.get<std::string>();
    }
    static Json write(const std::string& v) { return v; }
};

// Reads an array of exactly `n` numbers, or n - 1 when the last may be left out (alpha).
std::vector<float> readNumbers(const Json& j, size_t n, bool lastOptional);

template <>
struct FieldTraits<Vec2> {
    static std::string typeName() { return "vec2"; }
    static Vec2 read(const Json& j, LoadContext&) {
        auto v = readNumbers(j, 2, false);
        return {v[0], v[1]};
    }
    static Json write(Vec2 v) { return Json::array({v.x, v.y}); }
};

template <>
struct FieldTraits<Vec3> {
    static std::string typeName() { return "vec3"; }
    static Vec3 read(const Json& j, LoadContext&) {
        auto v = readNumbers(j, 3, false);
        return {v[0], v[1], v[2]};
    }
    static Json write(Vec3 v) { return Json::array({v.x, v.y, v.z}); }
};

template <>
struct FieldTraits<Color> {
    static std::string typeName() { return "color"; }
    static Color read(const Json& j, LoadContext&) {
        auto v = readNumbers(j, 4, true);
        return {v[0], v[1], v[2], v[3]};
    }
    static Json write(Color c) { return Json::array({c.r, c.g, c.b, c.a}); }
};

template <>
struct FieldTraits<NearFade> {
    static std::string typeName() { return "near fade"; }
    static NearFade read(const Json& j, LoadContext&) {
        auto v = readNumbers(j, 2, false);
        if (!(v[0] >= 0 && v[0] <= v[1]))
            throw FieldError("", "expected [gone, whole] with 0 <= gone <= whole, got " + describeJson(j));
        return {v[0], v[1]};
    }
    static Json write(NearFade f) { return Json::array({f.gone, f.whole}); }
};

template <>
struct FieldTraits<Quat> {
    static std::string typeName() { return "euler degrees"; }
    static Quat read(const Json& j, LoadContext&) {
        auto v = readNumbers(j, 3, false);
        return Quat::euler(v[0], v[1], v[2]);
    }
    static Json write(Quat) { return nullptr; }
};

namespace detail {

// The path in a reference field written {"prefab": "path"}; none for any other form.
inline std::optional<std::string> prefabReference(const Json& j) {
    if (j.is_object() && j.size() == 1 && j.contains("prefab") && j["prefab"].is_string())
        return j["prefab"].get<std::string>();
    return std::nullopt;
}

inline FieldError notAReference(const Json& j) {
    return FieldError("", "expected \"@id\", {\"prefab\": path} or null, got " + describeJson(j));
}

}  // namespace detail

template <>
struct FieldTraits<Ref<SceneObject>> {
    static std::string typeName() { return "object"; }
    static Ref<SceneObject> read(const Json& j, LoadContext& ctx) {
        if (j.is_null()) return {};
        if (auto path = detail::prefabReference(j)) return ctx.prefab(*path);
        if (j.is_string()) return ctx.object(j.get<std::string>());
        throw detail::notAReference(j);
    }
    static Json write(const Ref<SceneObject>&) { return nullptr; }
};

template <class T>
struct FieldTraits<Ref<T>, std::enable_if_t<std::is_base_of_v<Component, T>>> {
    static std::string typeName() { return std::string("component ") + detail::shortTypeName(typeid(T)); }
    static Ref<T> read(const Json& j, LoadContext& ctx) {
        if (j.is_null()) return {};
        if (auto path = detail::prefabReference(j)) {
            // The component on a prefab's root: a template such as the hit effect.
            auto tmpl = ctx.prefab(*path);
            if (auto found = tmpl->template getComponent<T>()) return found;
            throw FieldError("", "prefab \"" + *path + "\" has no " + typeName() + " on its root");
        }
        if (!j.is_string()) throw detail::notAReference(j);
        return ctx
            .component(j.get<std::string>(), detail::shortTypeName(typeid(T)),
                       [](const Component& c) { return dynamic_cast<const T*>(&c) != nullptr; })
            .template as<T>();
    }
    static Json write(const Ref<T>&) { return nullptr; }
};

template <class T>
struct FieldTraits<std::vector<T>> {
    static std::string typeName() { return "list of " + FieldTraits<T>::typeName(); }
    static std::vector<T> read(const Json& j, LoadContext& ctx) {
        if (!j.is_array()) throw FieldError("", "expected a list, got " + describeJson(j));
        std::vector<T> out;
        for (size_t i = 0; i < j.size(); ++i) {
            try {
                out.push_back(FieldTraits<T>::read(j[i], ctx));
            } catch (const FieldError& e) {
                throw FieldError("/" + std::to_string(i) + e.where, e.what());
            }
        }
        return out;
    }
    static Json write(const std::vector<T>& v) {
        Json out = Json::array();
        for (auto& x : v) out.push_back(FieldTraits<T>::write(x));
        return out;
    }
};

}  // namespace quiver
