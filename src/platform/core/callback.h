#pragma once
// A parameterless operation handed to the engine or a service to run later.
//
// Callbacks have an identity, so tables can key on them: two method callbacks
// are equal when they name the same method on the same component; a closure
// is equal only to its own copies. Running a method callback whose component
// is gone throws DeadReferenceError (the engine's guard logs it).

#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <typeindex>
#include <typeinfo>

#include "platform/core/ref.h"

namespace quiver {

class Callback {
public:
    Callback() = default;

    template <class T>
    static Callback method(Ref<T> target, void (T::*m)()) {
        static_assert(sizeof(m) <= sizeof(MethodBytes), "member pointer too large");
        Callback c;
        c.kind_ = Kind::Method;
        c.target_ = Ref<Component>(target);
        c.type_ = std::type_index(typeid(m));
        std::memcpy(c.method_.data(), &m, sizeof(m));
        c.run_ = std::make_shared<std::function<void()>>([target, m] { ((*target).*m)(); });
        return c;
    }

    static Callback closure(std::function<void()> fn) {
        Callback c;
        c.kind_ = Kind::Closure;
        c.run_ = std::make_shared<std::function<void()>>(std::move(fn));
        return c;
    }

    void operator()() const {
        if (run_ && *run_) (*run_)();
    }
    explicit operator bool() const { return kind_ != Kind::None; }
    // The component a method callback belongs to (empty for closures).
    Ref<Component> target() const { return target_; }

    friend bool operator==(const Callback& a, const Callback& b) {
        if (a.kind_ != b.kind_) return false;
        switch (a.kind_) {
            case Kind::None: return true;
            case Kind::Closure: return a.run_ == b.run_;
            case Kind::Method: return a.target_ == b.target_ && a.type_ == b.type_ && a.method_ == b.method_;
        }
        return false;
    }

    size_t hash() const {
        if (kind_ == Kind::Closure) return std::hash<const void*>()(run_.get());
        size_t h = std::hash<Ref<Component>>()(target_);
        for (char byte : method_) h = h * 131 + size_t(static_cast<unsigned char>(byte));
        return h;
    }

private:
    enum class Kind { None, Method, Closure };
    using MethodBytes = std::array<char, 2 * sizeof(void*)>;

    Kind kind_ = Kind::None;
    Ref<Component> target_;
    std::type_index type_ = std::type_index(typeid(void));
    MethodBytes method_{};
    std::shared_ptr<std::function<void()>> run_;
};

}  // namespace quiver

template <>
struct std::hash<quiver::Callback> {
    size_t operator()(const quiver::Callback& c) const noexcept { return c.hash(); }
};
