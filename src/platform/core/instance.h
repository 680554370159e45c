#pragma once
// Class-wide single instances: a static handle to the live component of a
// kind (`inline static ClassWide<Ref<Adder>> instance{"Adder.instance"};`).
// Game code that relies on one reaches it through live(), which ends the step
// with a clear error when none is loaded instead of touching a null handle.

#include <stdexcept>
#include <string>

#include "platform/core/process_state.h"
#include "platform/core/ref.h"

namespace quiver {

class MissingInstanceError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

template <class T>
T& live(const ClassWide<Ref<T>>& instance) {
    if (T* p = instance.get().get()) return *p;
    throw MissingInstanceError(std::string(instance.name()) + " is not set: no live " +
                               detail::shortTypeName(typeid(T)) + " has loaded");
}

// A field the scene must provide, named in the error when it does not.
template <class T>
T& required(const Ref<T>& ref, const char* what) {
    if (T* p = ref.get()) return *p;
    throw DeadReferenceError(std::string(what) + " is not set or no longer exists");
}

}  // namespace quiver
