#pragma once
// Generational handles to engine-owned scene objects and components.
//
// A Ref names a slot and the generation it was made for. Once the object or
// component is destroyed the slot's generation moves on, so the Ref tests
// false and get() returns null; using it through -> or * throws
// DeadReferenceError rather than touching freed memory.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

namespace quiver {

class SceneObject;
class Component;

struct Handle {
    uint32_t index = 0;
    uint32_t generation = 0;  // 0: the empty handle
    friend bool operator==(Handle, Handle) = default;
    uint64_t key() const { return (uint64_t(generation) << 32) | index; }
};

class DeadReferenceError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

namespace detail {
// Per slot: the live item and the generation it lives in (never 0, so the empty handle never resolves).
struct IndexEntry {
    void* item = nullptr;
    uint32_t generation = 1;
    // Engine-side, in what would be padding: the interned name of what the slot held in the generation before
    // this one, for the messages of its dead handles (storage.h).
    uint32_t epitaph = ~uint32_t(0);
};
inline std::vector<IndexEntry> objectIndex;
inline std::vector<IndexEntry> componentIndex;

inline void* resolveIn(const std::vector<IndexEntry>& index, Handle h) {
    if (h.index >= index.size()) return nullptr;
    const IndexEntry& e = index[h.index];
    return e.generation == h.generation ? e.item : nullptr;
}
inline SceneObject* resolveObject(Handle h) { return static_cast<SceneObject*>(resolveIn(objectIndex, h)); }
inline Component* resolveComponent(Handle h) { return static_cast<Component*>(resolveIn(componentIndex, h)); }
[[noreturn]] void throwDeadObject(Handle h);
[[noreturn]] void throwDeadComponent(Handle h, const char* wanted);
// While a template is being copied, handles that point into the template are
// rewritten to the matching parts of the copy as they are copied.
extern const std::function<Handle(Handle, bool isObject)>* activeRemap;
const char* shortTypeName(const std::type_info& type);
}  // namespace detail

template <class T>
class Ref {
    static constexpr bool kIsObject = std::is_same_v<std::remove_cv_t<T>, SceneObject>;

public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    explicit Ref(Handle h) : h_(h) {}
    Ref(const Ref& other) : h_(remapped(other.h_)) {}
    Ref& operator=(const Ref& other) {
        h_ = remapped(other.h_);
        return *this;
    }
    // A handle to a derived component converts to a handle to its base.
    template <class U, class = std::enable_if_t<std::is_base_of_v<T, U> && !std::is_same_v<T, U>>>
    Ref(const Ref<U>& other) : h_(remapped(other.handle())) {}

    T* get() const {
        if constexpr (kIsObject) {
            return detail::resolveObject(h_);
        } else {
            return static_cast<T*>(detail::resolveComponent(h_));
        }
    }
    explicit operator bool() const { return get() != nullptr; }
    T* operator->() const { return &**this; }
    T& operator*() const {
        T* p = get();
        if (!p) {
            if constexpr (kIsObject) detail::throwDeadObject(h_);
            else detail::throwDeadComponent(h_, detail::shortTypeName(typeid(T)));
        }
        return *p;
    }

    // Checked downcast: empty when the component is not a U.
    template <class U>
    Ref<U> as() const {
        if constexpr (kIsObject) {
            static_assert(std::is_same_v<U, SceneObject>);
            return *this;
        } else {
            return dynamic_cast<U*>(get()) ? Ref<U>(h_) : Ref<U>();
        }
    }

    Handle handle() const { return h_; }
    friend bool operator==(const Ref& a, const Ref& b) { return a.h_ == b.h_; }
    friend bool operator==(const Ref& a, std::nullptr_t) { return !a; }

private:
    static Handle remapped(Handle h) {
        if (detail::activeRemap && h.generation) return (*detail::activeRemap)(h, kIsObject);
        return h;
    }
    Handle h_;
};

}  // namespace quiver

template <class T>
struct std::hash<quiver::Ref<T>> {
    size_t operator()(const quiver::Ref<T>& r) const noexcept { return std::hash<uint64_t>()(r.handle().key()); }
};
