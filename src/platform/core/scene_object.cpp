/*
 * Maintains the object tree together with the values cached along it: activity in the hierarchy,
 * watch counts and child placement counts. A change of parent or of the active flag first brings
 * these caches up to date, then lets World::refreshActivation act on them.
 */
#include "platform/core/scene_object.h"

#include "platform/core/storage.h"
#include "platform/core/world.h"

namespace quiver {

void SceneObject::refreshHierarchyActive() {
    auto* p = parent_.get();
    bool active = active_ && !template_ && (!p || p->activeInHierarchy_);
    if (active != activeInHierarchy_) {
        noteChange();
        for (auto& c : components_)
            if (auto* comp = detail::resolveComponent(c.handle())) comp->objectActive_ = active;
    }
    // Set before the recursion, since each child works out its own state from this cached flag.
    activeInHierarchy_ = active;
    for (auto& child : children_)
        if (auto* c = child.get()) c->refreshHierarchyActive();
}

void SceneObject::setActive(bool active) {
    if (active_ == active) return;
    active_ = active;
    refreshHierarchyActive();
    World::get().refreshActivation(*this);
}

// Descends only through objects with watches below them, so moving a large unwatched tree ends at
// its first object.
void SceneObject::notePlacementChange() {
    noteChange();
    if (watchedBelow_ == 0) return;
    for (auto& child : children_)
        if (auto* c = detail::resolveObject(child.handle())) c->notePlacementChange();
}

void SceneObject::addWatchesAbove(int64_t count) {
    if (count == 0) return;
    // The sum is done in signed 64 bits because count is negative when a subtree leaves its
    // ancestors.
    for (auto* p = parent_.get(); p; p = p->parent_.get())
        p->watchedBelow_ = uint32_t(int64_t(p->watchedBelow_) + count);
}

Ref<Component> SceneObject::attach(std::unique_ptr<Component> component) {
    auto& world = World::get();
    Handle h = detail::componentSlots().reserve();
    // Taken now because the move below empties component.
    Component* raw = component.get();
    world.registerComponent(*this, std::move(component), h);
    if (world.batchDepth_ == 0) world.refreshComponent(*raw, activeInHierarchy());
    else world.batchObjects_.push_back(self());  // loads when the batch ends, wherever the object came from
    return Ref<Component>(h);
}

Ref<SceneObject> SceneObject::root() const {
    const SceneObject* o = this;
    while (auto* p = o->parent_.get()) o = p;
    return o->self();
}

void SceneObject::setParent(Ref<SceneObject> newParent, bool keepWorld) {
    if (newParent == parent_) return;
    // Climbs from the new parent to its root; meeting this object there means the move would close
    // a loop, and the walks up and down the tree would not end.
    for (auto* p = newParent.get(); p; p = p->parent_.get())
        if (p == this) throw std::logic_error("setParent: '" + name + "' cannot become its own descendant");
    // Read while the old parent still applies; after the switch the same calls would answer
    // relative to the new one.
    Vec3 worldPos = transform_.position();
    Quat worldRot = transform_.rotation();
    Vec3 worldScale = transform_.lossyScale();
    if (auto* old = parent_.get()) {
        old->children_.eraseIf([this](const Ref<SceneObject>& r) { return r.handle() == self_; });
        ++old->childPlacements_;
    }
    // The subtree's watches leave the old ancestors before parent_ changes and join the new ones
    // after it. With watchers_ 1 and watchedBelow_ 2, each old ancestor loses 3 and each new one
    // gains 3.
    addWatchesAbove(-int64_t(watchers_ + watchedBelow_));
    parent_ = newParent;
    parentCounts_ = parent_ && parent_->countsChildPlacements_;
    if (auto* p = newParent.get()) p->children_.push_back(self());
    addWatchesAbove(int64_t(watchers_ + watchedBelow_));
    // Gaining a parent ends the kept state, and moving back to the top level does not restore it.
    kept_ = kept_ && !parent_;
    transform_.changed();
    refreshHierarchyActive();
    if (keepWorld) {
        transform_.setPosition(worldPos);
        transform_.setRotation(worldRot);
        Vec3 parentScale = parent_ ? parent_->transform_.lossyScale() : Vec3::one();
        // Divides out the new parent's scale per axis: world scale 6 under a parent scale of 2
        // gives local 3. An axis where the parent is 0 gets 0 instead of a division by zero.
        transform_.setLocalScale({parentScale.x != 0 ? worldScale.x / parentScale.x : 0,
                                  parentScale.y != 0 ? worldScale.y / parentScale.y : 0,
                                  parentScale.z != 0 ? worldScale.z / parentScale.z : 0});
    }
    World::get().refreshActivation(*this);
}

// Marks the children present now; those that join later pick the flag up in setParent.
void SceneObject::countChildPlacements() {
    countsChildPlacements_ = true;
    for (auto& child : children_)
        if (auto* c = child.get()) c->parentCounts_ = true;
}

Ref<SceneObject> SceneObject::child(size_t i) const { return i < children_.size() ? children_[i] : Ref<SceneObject>(); }

Ref<SceneObject> SceneObject::findChild(std::string_view path) const {
    auto slash = path.find('/');
    std::string_view head = path.substr(0, slash);
    for (auto& c : children_) {
        auto* o = c.get();
        if (!o || o->name != head) continue;
        if (slash == std::string_view::npos) return c;
        // A dead end does not stop the search: for "a/b", when the first child named a has no b,
        // the next child named a is tried.
        if (auto found = o->findChild(path.substr(slash + 1))) return found;
    }
    return {};
}

}  // namespace quiver
