#pragma once
// Components: the game's code, attached to scene objects and called by the
// engine at its moments. Override what you need, in this order:
//
//   onLoad          once, when the object is first active (scene load or later activation)
//   onEnable        each time the component becomes active and enabled
//   onDisable       each time it stops being so (disable, deactivate, destroy)
//   onFirstFrame    once, before its first everyFrame; after every onLoad of the same scene load
//   everyFrame      each frame while active and enabled
//   afterEveryFrame each frame, after every everyFrame
//   onTriggerEntry  a trigger pair started to overlap (delivered even when disabled)
//   onTriggerExit   a trigger pair stopped overlapping (delivered even when disabled)
//
// Derive from Behaviour<T> so the engine can copy the component with its object.

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <type_traits>

#include "platform/core/ref.h"
#include "platform/core/routine.h"

namespace quiver {

class Transform;

class Component {
public:
    virtual ~Component() = default;

    virtual void onLoad() {}
    virtual void onEnable() {}
    virtual void onDisable() {}
    virtual void onFirstFrame() {}
    virtual void everyFrame() {}
    virtual void afterEveryFrame() {}
    virtual void onTriggerEntry(Ref<SceneObject> other) {}
    virtual void onTriggerExit(Ref<SceneObject> other) {}

    bool enabled() const { return enabled_; }
    void setEnabled(bool on);
    // Active in hierarchy, loaded and enabled: the state in which every-frame steps run.
    bool isActiveAndEnabled() const { return enabled_ && loaded_ && objectActive_ && object_; }

    Ref<SceneObject> object() const { return object_; }
    SceneObject& sceneObject() const;
    Transform& transform() const;
    Ref<Component> self() const { return Ref<Component>(self_); }
    template <class T>
    Ref<T> selfAs() const {
        return self().as<T>();
    }

    // Calls that belong to this component and die with it; scaled game time.
    void invoke(float delaySeconds, std::function<void()> call);
    void startRoutine(Routine routine);
    void stopAllRoutines();

    virtual std::string_view typeName() const = 0;
    virtual std::unique_ptr<Component> clone() const = 0;

    // Which frame moments the type overrides; the frame walks only components that have any.
    enum Moment : uint8_t { FirstFrame = 1, EveryFrame = 2, AfterEveryFrame = 4 };
    uint8_t frameMoments() const { return frameMoments_; }

protected:
    Component() = default;
    Component(const Component&) = default;
    Component& operator=(const Component&) = default;

    // Engine-side hooks for services that keep their own lists (colliders,
    // cameras, renderers); not moments of the game.
    virtual void attached() {}
    virtual void detached() {}

private:
    friend class World;
    friend class Engine;
    friend class SceneObject;
    Ref<SceneObject> object_;
    Handle self_;
    // Bits, so that with frameMoments_ they take two bytes and a derived class's first small field fits in the
    // rest of the last word (a renderer's list place: a swarm's arrows each have a renderer).
    bool enabled_ : 1 = true;
    bool loaded_ : 1 = false;
    bool started_ : 1 = false;
    bool live_ : 1 = false;  // onEnable delivered and not yet matched by onDisable
    // Its object's activeInHierarchy(), kept here by the object, so the frame's walks need not visit the object.
    bool objectActive_ : 1 = false;

protected:
    uint8_t frameMoments_ = FirstFrame | EveryFrame | AfterEveryFrame;
};

// The frame moments type T overrides, known at compile time: a member that T
// (or a base between T and Component) overrides has a member-pointer type of that class.
template <class T>
constexpr uint8_t frameMomentsOf() {
    uint8_t m = 0;
    if (!std::is_same_v<decltype(&T::onFirstFrame), void (Component::*)()>) m |= Component::FirstFrame;
    if (!std::is_same_v<decltype(&T::everyFrame), void (Component::*)()>) m |= Component::EveryFrame;
    if (!std::is_same_v<decltype(&T::afterEveryFrame), void (Component::*)()>) m |= Component::AfterEveryFrame;
    return m;
}

// CRTP base giving a component its copy, its type name and its frame moments.
// Base is the engine class T extends (Component, or an abstract kind of
// component such as a collider shape).
template <class T, class Base = Component>
class Behaviour : public Base {
    static_assert(std::is_base_of_v<Component, Base>, "Behaviour's Base must derive from Component");

protected:
    Behaviour() { this->frameMoments_ = frameMomentsOf<T>(); }
    Behaviour(const Behaviour&) = default;
    Behaviour& operator=(const Behaviour&) = default;

public:
    std::string_view typeName() const override { return detail::shortTypeName(typeid(T)); }
    std::unique_ptr<Component> clone() const override { return std::make_unique<T>(static_cast<const T&>(*this)); }
};

}  // namespace quiver
