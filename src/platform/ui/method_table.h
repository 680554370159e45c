#pragma once
// Game methods by name, so that content can bind a button's click to "this
// component's method NextButtonPress". The component registry defines the
// methods that content may name; a loader turns a (component, name) pair
// into a Callback with bind() and appends it to Button::onClick.
//
// Only parameterless methods returning nothing can be named. Definitions are
// keyed by the component's type name, so a method bound on a component runs
// that component's own method, and callbacks keep Callback::method identity.

#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <typeinfo>
#include <unordered_map>

#include "platform/core/callback.h"
#include "platform/core/component.h"

namespace quiver {

class MethodTable {
public:
    template <class T>
    void define(std::string_view method, void (T::*m)()) {
        binders_[keyOf(detail::shortTypeName(typeid(T)), method)] = [m](Ref<Component> target) {
            return Callback::method(target.as<T>(), m);
        };
    }

    bool has(std::string_view typeName, std::string_view method) const {
        return binders_.count(keyOf(typeName, method)) != 0;
    }

    // Throws std::invalid_argument for a dead target or a method its type does not define.
    Callback bind(Ref<Component> target, std::string_view method) const {
        auto* c = target.get();
        if (!c) throw std::invalid_argument("cannot bind '" + std::string(method) + "': the component is gone");
        auto it = binders_.find(keyOf(c->typeName(), method));
        if (it == binders_.end())
            throw std::invalid_argument(std::string(c->typeName()) + " has no method '" + std::string(method) +
                                        "' that content can call");
        return it->second(target);
    }

private:
    static std::string keyOf(std::string_view typeName, std::string_view method) {
        return std::string(typeName) + "." + std::string(method);
    }
    std::unordered_map<std::string, std::function<Callback(Ref<Component>)>> binders_;
};

}  // namespace quiver
