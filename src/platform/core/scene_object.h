#pragma once
// A scene object: name, tag, active flag, transform, ordered children and
// components. Objects live in the engine's storage (World) and are reached
// through Ref<SceneObject>.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/change_watch.h"
#include "platform/core/component.h"
#include "platform/core/interned.h"
#include "platform/core/ref.h"
#include "platform/core/ref_list.h"
#include "platform/core/transform.h"

namespace quiver {

class SceneObject {
public:
    explicit SceneObject(Name objectName) : name(objectName) {}
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;

    Name name;
    Tag tag;

    Ref<SceneObject> self() const { return Ref<SceneObject>(self_); }
    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    bool activeSelf() const { return active_; }
    // Active itself and under active parents. A template is never active in hierarchy.
    bool activeInHierarchy() const { return activeInHierarchy_; }
    // Activating runs on-load (first time) and on-enable steps below; deactivating runs on-disable steps.
    void setActive(bool active);

    Ref<SceneObject> parent() const { return parent_; }
    Ref<SceneObject> root() const;
    // Re-parents; with keepWorld the world position, rotation and scale stay as they were.
    void setParent(Ref<SceneObject> newParent, bool keepWorld = true);
    size_t childCount() const { return children_.size(); }
    // Empty when i is out of range.
    Ref<SceneObject> child(size_t i) const;
    // A child by name, or a path of names separated by '/'; inactive children included.
    Ref<SceneObject> findChild(std::string_view path) const;
    const RefList<SceneObject>& children() const { return children_; }

    template <class T, class... Args>
    Ref<T> addComponent(Args&&... args) {
        return attach(std::make_unique<T>(std::forward<Args>(args)...)).template as<T>();
    }
    Ref<Component> attach(std::unique_ptr<Component> component);

    template <class T>
    Ref<T> getComponent() const {
        for (auto& c : components_)
            if (auto t = c.as<T>()) return t;
        return {};
    }
    template <class T>
    std::vector<Ref<T>> getComponents() const {
        std::vector<Ref<T>> out;
        for (auto& c : components_)
            if (auto t = c.as<T>()) out.push_back(t);
        return out;
    }
    // This object first, then its descendants depth first.
    template <class T>
    std::vector<Ref<T>> getComponentsInChildren(bool includeInactive) const {
        std::vector<Ref<T>> out;
        collectInChildren<T>(*this, includeInactive, out);
        return out;
    }
    template <class T>
    Ref<T> getComponentInChildren(bool includeInactive = false) const {
        auto all = getComponentsInChildren<T>(includeInactive);
        return all.empty() ? Ref<T>() : all.front();
    }
    const RefList<Component>& components() const { return components_; }

    // Once countChildPlacements() was called, moves on whenever the local placement of a child changes or a child
    // comes or goes, and only then: what caches a value derived from the children's own placements (a swarm's box
    // from its layout) compares it instead of visiting every child. Only ever compared for equality. Counting is
    // asked for, so that the changes of the many objects whose parent nobody asks this of cost nothing more.
    uint32_t childPlacementCount() const { return childPlacements_; }
    void countChildPlacements();

    bool isTemplate() const { return template_; }
    bool keptAcrossLoads() const { return kept_; }
    uint64_t serial() const { return serial_; }

    // Asks for what reading the world placement reads of this object (its parent's handle and its transform) to be
    // fetched into the cache; changes nothing. For walks over many objects that lie apart in memory.
    void prefetchPlacement() const {
        const char* first = reinterpret_cast<const char*>(&parent_);
        const char* last = reinterpret_cast<const char*>(&transform_ + 1) - 1;
        for (const char* line = first; line < last; line += 64) __builtin_prefetch(line);
        __builtin_prefetch(last);
    }

private:
    friend class World;
    friend class Transform;
    friend class Component;
    friend void ChangeWatch::watch(SceneObject&);
    friend void ChangeWatch::unwatch(SceneObject&);
    friend std::vector<Handle> ChangeWatch::take();
    template <class T>
    static void collectInChildren(const SceneObject& o, bool includeInactive, std::vector<Ref<T>>& out) {
        if (!includeInactive && !o.activeInHierarchy()) return;
        for (auto& c : o.components_)
            if (auto t = c.as<T>()) out.push_back(t);
        for (auto& child : o.children_)
            if (auto* p = child.get()) collectInChildren<T>(*p, includeInactive, out);
    }

    // Recomputes the cached activeInHierarchy_ of this object and its descendants.
    void refreshHierarchyActive();
    // Tells a watcher that this object's placement, activity or enabled components may have changed.
    void noteChange() {
        if (watchers_ != 0 && !noted_) addNote();
    }
    void addNote();
    // The placement of this object (and so of every descendant) changed: notes it and its watched descendants.
    void notePlacementChange();
    // Adds count to watchedBelow_ of every ancestor.
    void addWatchesAbove(int64_t count);

    // Every change to the transform reads the watch counts and the parent, so they lie next to it (see Transform).
    uint32_t watchers_ = 0;
    uint32_t watchedBelow_ = 0;  // the watches of all descendants, so a move walks down only towards them
    // One byte of flags: every arrow of a swarm is two objects, so their size is the swarm's memory.
    bool noted_ : 1 = false;
    bool active_ : 1 = true;
    bool template_ : 1 = false;
    bool activeInHierarchy_ : 1 = true;
    bool kept_ : 1 = false;
    bool destroyPending_ : 1 = false;
    bool countsChildPlacements_ : 1 = false;
    bool parentCounts_ : 1 = false;  // the parent counts its children's placements
    uint32_t childPlacements_ = 0;
    Ref<SceneObject> parent_;
    Transform transform_;
    Handle self_;
    uint64_t serial_ = 0;
    RefList<SceneObject> children_;
    RefList<Component> components_;
};

// A transform is only ever an object's transform_, so the object lies a fixed distance before it. The distance of a
// member in a class that is not standard layout is the compilers' to give: every compiler the game builds with gives
// it for a class without virtual bases, as SceneObject is.
inline SceneObject& Transform::owner() const {
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
    constexpr size_t kOffset = offsetof(SceneObject, transform_);
#pragma GCC diagnostic pop
    return *reinterpret_cast<SceneObject*>(reinterpret_cast<char*>(const_cast<Transform*>(this)) - kOffset);
}

// parent is the object's parent when the parent counts its children's placements (and may be null otherwise).
inline void Transform::tellParentFound(SceneObject* parent) {
    SceneObject& o = owner();
    ++epoch_;
    if (o.parentCounts_ && parent) ++parent->childPlacements_;
    if (o.watchers_ != 0 || o.watchedBelow_ != 0) o.notePlacementChange();
}

}  // namespace quiver
