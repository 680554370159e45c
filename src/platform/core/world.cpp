/*
 * Creates, copies, activates and destroys scene objects and their components, which live in slot
 * tables and are reached through handles. The order lists hold those handles in the order of
 * creation, and dead ones stay in them until dropDeadFromOrders, so readers test each handle
 * first. Load and enable steps run from refreshActivation, or at the end of the outermost Batch
 * for what was created inside it. destroy() only queues; flushDestroys carries the queue out,
 * components before objects. A component's step may itself destroy things, so the loops here walk
 * copies of lists and resolve handles again after running one.
 */
#include "platform/core/world.h"

#include <algorithm>
#include <functional>
#include <unordered_map>

#include "platform/core/log.h"
#include "platform/core/process_state.h"
#include "platform/core/scheduler.h"
#include "platform/core/storage.h"
#include "platform/core/time.h"

namespace quiver {

World& World::get() { return processWide(&World::clear); }

// Gives a line such as "Door.onLoad on 'Gate': message"; the part naming the object is left out
// when the object no longer resolves.
std::string World::failedStepLine(const Component& c, const char* moment, const std::exception& e) {
    std::string where = std::string(c.typeName()) + "." + moment;
    if (auto* o = c.object().get()) where += " on '" + o->name + "'";
    return where + ": " + e.what();
}

void World::logFailedStep(const Component& c, const char* moment, const std::exception& e) {
    Log::error(failedStepLine(c, moment, e));
}

// The whole line is the key, so components of one type on objects of the same name share a count
// when the message is the same too. Five equal failures log the first in full, the second as
// "again" (count 1), and the rest silently; the count ends at 4, which reportRepeatedFailures puts
// in the log.
void World::noteEveryFrameFailure(const Component& c, const char* moment, const std::exception& e) {
    std::string line = failedStepLine(c, moment, e);
    if (auto it = countedFailureIndex_.find(line); it != countedFailureIndex_.end()) {
        // The first repeat says that the log goes quiet about it, and why.
        if (++countedFailures_[it->second].second == 1)
            Log::error(line + " (again; further repeats are counted until the scene ends)");
        return;
    }
    Log::error(line);
    // Once the table is full, a new line is logged but not remembered; lines already in the table
    // go on being counted.
    if (countedFailures_.size() >= kMaxCountedFailures) return;
    // The index takes its copy of the line before the next statement moves the text away, and the
    // size read here is the position the entry is about to get.
    countedFailureIndex_.emplace(line, countedFailures_.size());
    countedFailures_.emplace_back(std::move(line), 0);
}

void World::reportRepeatedFailures() {
    // The counts are taken out and both containers emptied together, since the index holds
    // positions in the vector.
    auto counted = std::move(countedFailures_);
    countedFailures_.clear();
    countedFailureIndex_.clear();
    // A line that came back only once was logged that time: nothing went unsaid.
    for (auto& [line, again] : counted)
        if (again > 1) Log::error(line + " (repeated " + std::to_string(again) + " more times)");
}

// ---- creation -------------------------------------------------------------

Handle World::insertObject(Name name) {
    auto& slots = detail::objectSlots();
    Handle h = slots.reserve();
    auto made = std::make_unique<SceneObject>(name);
    SceneObject& object = *made;
    slots.fill(h, std::move(made));
    object.self_ = h;
    // Serials keep rising across clear(), which leaves nextSerial_ alone.
    object.serial_ = nextSerial_++;
    objectOrder_.push_back(Ref<SceneObject>(h));
    return h;
}

Ref<SceneObject> World::create(Name name, Ref<SceneObject> parent) {
    Ref<SceneObject> ref(insertObject(name));
    if (parent) ref->setParent(parent, false);
    // The list is what the batch's end walks, so an object created inside a batch gets its load
    // and enable steps there.
    if (batchDepth_ > 0) batchObjects_.push_back(ref);
    return ref;
}

Ref<SceneObject> World::createTemplate(Name name) {
    // Goes past create(), so a template never joins a batch's list.
    Ref<SceneObject> ref(insertObject(name));
    ref->template_ = true;
    ref->refreshHierarchyActive();
    return ref;
}

void World::markAsTemplate(Ref<SceneObject> root) {
    SceneObject& o = *root;
    if (o.parent_) throw std::logic_error("markAsTemplate: '" + o.name + "' is not a root object");
    o.template_ = true;
    o.refreshHierarchyActive();
}

// Fills a slot that was reserved earlier: instantiate hands out the handles before the components
// exist, so that copies can refer to each other. The load and enable steps are not run here but by
// refreshComponent.
void World::registerComponent(SceneObject& owner, std::unique_ptr<Component> component, Handle reserved) {
    component->object_ = owner.self();
    component->self_ = reserved;
    component->loaded_ = component->started_ = component->live_ = false;
    component->objectActive_ = owner.activeInHierarchy();
    Component* raw = component.get();
    detail::componentSlots().fill(reserved, std::move(component));
    owner.components_.push_back(Ref<Component>(reserved));
    componentOrder_.push_back(Ref<Component>(reserved));
    // A component without frame moments stays out of the frame lists and never waits in toStart_.
    if (raw->frameMoments()) {
        frameOrder_.push_back(Ref<Component>(reserved));
        toStart_.push_back(Ref<Component>(reserved));
        if (raw->frameMoments() & Component::EveryFrame) everyFrameOrder_.push_back(Ref<Component>(reserved));
        if (raw->frameMoments() & Component::AfterEveryFrame) afterFrameOrder_.push_back(Ref<Component>(reserved));
    }
    // Comes last, when the component already resolves by its handle and stands in its owner's
    // list.
    guarded(*raw, "attached", [raw] { raw->attached(); });
}

World::Batch::Batch() { ++World::get().batchDepth_; }

World::Batch::~Batch() {
    auto& world = World::get();
    // Batches nest and only the outermost one runs the steps. An instantiate with a position opens
    // one batch and the inner instantiate a second: the depth goes from 2 to 1 with nothing run,
    // then to 0.
    if (--world.batchDepth_ > 0) return;
    // Taken out first, because the steps below run at depth 0 and may open batches of their own
    // that fill the list anew.
    auto created = std::move(world.batchObjects_);
    world.batchObjects_.clear();
    // A step may destroy objects of the batch (or its own), so everything is re-resolved as we go.
    for (auto& ref : created) {
        auto* o = ref.get();
        if (!o) continue;
        auto components = o->components_;
        for (auto& c : components) {
            auto* owner = ref.get();
            auto* comp = c.get();
            if (owner && comp) world.refreshComponent(*comp, owner->activeInHierarchy());
        }
    }
}

// ---- activation -----------------------------------------------------------

void World::refreshComponent(Component& c, bool objectLive) {
    // onLoad runs once, the first time the object is found active, even if the component is
    // disabled. The flag is set before the call, so a refresh from inside onLoad does not load it
    // again.
    if (objectLive && !c.loaded_) {
        c.loaded_ = true;
        Handle self = c.self_;
        guarded(c, "onLoad", [&c] { c.onLoad(); });
        if (!detail::componentSlots().resolve(self)) return;  // it removed itself while loading
        // onLoad may have deactivated or destroyed the object, so the value passed in no longer
        // counts.
        auto* o = c.object_.get();
        objectLive = o && o->activeInHierarchy();
    }
    bool shouldBeLive = objectLive && c.enabled_ && c.loaded_ && c.self();
    if (shouldBeLive && !c.live_) {
        // Set before the step, so a refresh from inside onEnable does not enable it twice.
        c.live_ = true;
        guarded(c, "onEnable", [&c] { c.onEnable(); });
    } else if (!shouldBeLive && c.live_) {
        c.live_ = false;
        guarded(c, "onDisable", [&c] { c.onDisable(); });
    }
}

void World::refreshActivation(SceneObject& object) {
    if (batchDepth_ > 0) return;  // the batch's end brings everything up to date
    Ref<SceneObject> self = object.self();
    // A copy, since a step may add or remove components. The object's own components are refreshed
    // before its children, so a parent's steps come first.
    auto components = object.components_;
    for (auto& c : components) {
        auto* o = self.get();
        if (!o) return;  // destroyed by one of its own steps
        if (auto* comp = c.get()) refreshComponent(*comp, o->activeInHierarchy());
    }
    auto* o = self.get();
    if (!o) return;
    auto children = o->children_;
    for (auto& child : children)
        if (auto* ch = child.get()) refreshActivation(*ch);
}

// ---- searches -------------------------------------------------------------

static bool findable(const SceneObject* o) { return o && o->activeInHierarchy(); }

// Returns the first active match in order of creation, or an empty handle; the search walks the
// whole list if need be.
Ref<SceneObject> World::find(std::string_view name) const {
    for (auto& ref : objectOrder_)
        if (auto* o = ref.get(); findable(o) && o->name == name) return ref;
    return {};
}

Ref<SceneObject> World::findWithTag(std::string_view tag) const {
    for (auto& ref : objectOrder_)
        if (auto* o = ref.get(); findable(o) && o->tag == tag) return ref;
    return {};
}

std::vector<Ref<SceneObject>> World::findAllWithTag(std::string_view tag) const {
    std::vector<Ref<SceneObject>> out;
    for (auto& ref : objectOrder_)
        if (auto* o = ref.get(); findable(o) && o->tag == tag) out.push_back(ref);
    return out;
}

// Returns a list of its own, so a caller may destroy objects while walking it. Inactive roots are
// included, templates are not.
std::vector<Ref<SceneObject>> World::roots() const {
    std::vector<Ref<SceneObject>> out;
    for (auto& ref : objectOrder_)
        if (auto* o = ref.get(); o && !o->template_ && !o->parent_) out.push_back(ref);
    return out;
}

size_t World::objectCount() const { return detail::objectSlots().live(); }

// ---- copying --------------------------------------------------------------

SceneObject* World::copyTree(const SceneObject& source, Ref<SceneObject> parent,
                             std::vector<std::pair<const Component*, Handle>>& components,
                             std::unordered_map<uint64_t, Handle>& objectMap,
                             std::unordered_map<uint64_t, Handle>& componentMap) {
    // Copies the objects only and reserves a handle for each component. The components are cloned
    // after the whole tree is done, when both maps are complete.
    auto copy = create(source.name);
    SceneObject& o = *copy;
    objectMap[source.self_.key()] = copy.handle();
    o.tag = source.tag;
    o.active_ = source.active_;
    o.transform_.setLocalPosition(source.transform_.localPosition());
    o.transform_.setLocalRotation(source.transform_.localRotation());
    o.transform_.setLocalScale(source.transform_.localScale());
    if (parent) {
        o.parent_ = parent;
        parent->children_.push_back(copy);
        ++parent->childPlacements_;
        o.parentCounts_ = parent->countsChildPlacements_;
    }
    o.refreshHierarchyActive();
    for (auto& c : source.components_)
        if (auto* comp = c.get()) {
            // Reserved empty, so that a clone can already refer to a component that is cloned
            // after it.
            Handle reserved = detail::componentSlots().reserve();
            componentMap[c.handle().key()] = reserved;
            components.emplace_back(comp, reserved);
        }
    for (auto& child : source.children_)
        if (auto* ch = child.get()) copyTree(*ch, copy, components, objectMap, componentMap);
    return &o;
}

Ref<SceneObject> World::instantiate(Ref<SceneObject> original, Ref<SceneObject> parent) {
    const SceneObject& source = *original;
    Batch batch;
    std::vector<std::pair<const Component*, Handle>> components;
    std::unordered_map<uint64_t, Handle> objectMap, componentMap;
    SceneObject* root = copyTree(source, {}, components, objectMap, componentMap);

    // Component copies see handles into the original rewritten to the copy.
    std::function<Handle(Handle, bool)> remap = [&](Handle h, bool isObject) {
        auto& map = isObject ? objectMap : componentMap;
        auto it = map.find(h.key());
        // A handle to something outside the copied tree stays as it is: a copied door points to
        // its own copied hinge, but still to the same player.
        return it == map.end() ? h : it->second;
    };
    // The earlier remap is put back afterwards, also when a clone throws, because this one is a
    // local that ends with the call.
    auto* previous = detail::activeRemap;
    detail::activeRemap = &remap;
    std::vector<std::unique_ptr<Component>> clones;
    try {
        for (auto& [comp, reserved] : components) clones.push_back(comp->clone());
    } catch (...) {
        detail::activeRemap = previous;
        throw;
    }
    detail::activeRemap = previous;

    for (size_t i = 0; i < clones.size(); ++i) {
        // The clones stand in the same order as the components list, so one index finds the
        // source, its copy's owner and the reserved handle.
        auto owner = Ref<SceneObject>(objectMap.at(components[i].first->object().handle().key()));
        clones[i]->enabled_ = components[i].first->enabled_;
        registerComponent(*owner, std::move(clones[i]), components[i].second);
    }
    // Joined only after the tree is copied, so a parent that lies inside the original does not
    // make the copy contain itself.
    if (parent) root->setParent(parent, false);
    return root->self();
}

Ref<SceneObject> World::instantiate(Ref<SceneObject> original, Vec3 position, Quat rotation, Ref<SceneObject> parent) {
    Ref<SceneObject> copy;
    {
        // Holds the steps back past the inner batch, so onLoad and onEnable see the final position
        // and rotation. The attached step runs earlier, in registerComponent, before they are set.
        Batch batch;
        copy = instantiate(original, parent);
        copy->transform().setPosition(position);
        copy->transform().setRotation(rotation);
    }
    return copy;
}

// ---- destruction ----------------------------------------------------------

void World::destroy(Ref<SceneObject> object, float delaySeconds) {
    if (!object) return;
    if (delaySeconds > 0) {
        // The delay counts in scaled time: 2 seconds at time scale 0.5 take 4 unscaled ones. The
        // call holds a handle, so if the object has died by then, it does nothing.
        Scheduler::get().schedule({}, FrameTime::current().time + delaySeconds,
                                  [object] { World::get().destroy(object); });
        return;
    }
    // Keeps an object from being queued twice.
    if (object->destroyPending_) return;
    object->destroyPending_ = true;
    pendingObjectDestroys_.push_back(object);
}

void World::destroy(Ref<Component> component, float delaySeconds) {
    if (!component) return;
    if (delaySeconds > 0) {
        Scheduler::get().schedule({}, FrameTime::current().time + delaySeconds,
                                  [component] { World::get().destroy(component); });
        return;
    }
    // A component may be queued twice; the second entry finds a dead handle in destroyImmediate
    // and does nothing.
    pendingComponentDestroys_.push_back(component);
}

void World::destroyImmediate(Ref<SceneObject> object) {
    if (auto* o = object.get()) destroyNow(*o);
}

void World::destroyImmediate(Ref<Component> component) {
    if (auto* c = component.get()) destroyComponentNow(*c);
}

void World::destroyComponentNow(Component& c) {
    if (c.live_) {
        c.live_ = false;
        guarded(c, "onDisable", [&c] { c.onDisable(); });
    }
    guarded(c, "detached", [&c] { c.detached(); });
    Handle h = c.self_;
    if (!detail::componentSlots().resolve(h)) return;  // removed by its own onDisable
    if (auto* owner = c.object_.get())
        owner->components_.eraseIf([h](const Ref<Component>& r) { return r.handle() == h; });
    // Built while the component and its owner can still be asked for their names, as in "Door on
    // 'Gate'".
    std::string epitaph = std::string(c.typeName());
    if (auto* owner = c.object_.get()) epitaph += " on '" + owner->name + "'";
    auto dying = detail::componentSlots().release(h, epitaph);
    componentsDied_ = true;
}

// Goes depth first: the children, then the object's own components, then the object.
void World::destroyNow(SceneObject& object) {
    Handle h = object.self_;
    auto children = object.children_;
    for (auto& child : children)
        if (auto* o = child.get()) destroyNow(*o);
    // A step of a child may have destroyed this object already, so the saved handle is tested
    // before the object is touched again; the same holds after the components.
    if (!detail::objectSlots().resolve(h)) return;
    auto components = object.components_;
    for (auto& c : components)
        if (auto* comp = c.get()) destroyComponentNow(*comp);
    if (!detail::objectSlots().resolve(h)) return;
    if (auto* p = object.parent_.get()) {
        ++p->childPlacements_;
        // During a flush the parent keeps its dead child handles for now and is only noted, so
        // that many children need not be taken out one at a time.
        if (bulkDestroy_) parentsToCompact_.push_back(object.parent_);
        else p->children_.eraseIf([h](const Ref<SceneObject>& r) { return r.handle() == h; });
    }
    auto dying = detail::objectSlots().release(h, object.name);
    objectsDied_ = true;
}

void World::flushDestroys() {
    // Destroys requested by on-disable steps of this flush wait for the next frame.
    auto components = std::move(pendingComponentDestroys_);
    pendingComponentDestroys_.clear();
    for (auto& c : components) destroyImmediate(c);
    // This queue is emptied after the component loop, so object destroys requested by that loop's
    // steps still happen in this flush.
    auto objects = std::move(pendingObjectDestroys_);
    pendingObjectDestroys_.clear();
    bulkDestroy_ = true;
    for (auto& o : objects) destroyImmediate(o);
    bulkDestroy_ = false;
    auto parents = std::move(parentsToCompact_);
    parentsToCompact_.clear();
    // A parent may be listed once per lost child; the first sweep removes all its dead handles and
    // later ones find none.
    for (auto& p : parents)
        if (auto* parent = p.get()) parent->children_.eraseIf([](const Ref<SceneObject>& r) { return !r; });
    dropDeadFromOrders();
}

// The flags spare the walk over the lists when nothing has died. toStart_ is not swept here but by
// dropStarted.
void World::dropDeadFromOrders() {
    if (objectsDied_) std::erase_if(objectOrder_, [](const Ref<SceneObject>& r) { return !r; });
    if (componentsDied_) {
        std::erase_if(componentOrder_, [](const Ref<Component>& r) { return !r; });
        for (auto* order : {&frameOrder_, &everyFrameOrder_, &afterFrameOrder_})
            std::erase_if(*order, [](const Ref<Component>& r) { return !r; });
    }
    objectsDied_ = componentsDied_ = false;
}

// A live component that has not started stays in the list for a later frame.
void World::dropStarted() {
    std::erase_if(toStart_, [](const Ref<Component>& r) {
        const Component* c = r.get();
        return !c || c->started_;
    });
}

void World::keepAcrossLoads(Ref<SceneObject> object) {
    SceneObject& o = *object;
    if (o.parent_) {
        Log::error("keepAcrossLoads: '" + o.name + "' is not a root object; only root objects are kept");
        return;
    }
    // Read for roots only, in destroySceneObjects, so the whole tree below a kept root stays with
    // it.
    o.kept_ = true;
}

void World::destroySceneObjects() {
    // An earlier root's steps may destroy a later one, so each is resolved again. Templates stay,
    // because roots() leaves them out.
    for (auto& root : roots())
        if (auto* o = root.get(); o && !o->kept_) destroyNow(*o);
    pendingObjectDestroys_.clear();
    pendingComponentDestroys_.clear();
    dropDeadFromOrders();
    reportRepeatedFailures();
}

void World::clear() {
    // No moments run: a reset forgets the process, it does not play it out.
    detail::componentSlots().clear();
    // Comes after the components, so the object slots are still filled while component destructors
    // run.
    detail::objectSlots().clear();
    objectOrder_.clear();
    componentOrder_.clear();
    frameOrder_.clear();
    everyFrameOrder_.clear();
    afterFrameOrder_.clear();
    toStart_.clear();
    pendingObjectDestroys_.clear();
    pendingComponentDestroys_.clear();
    batchObjects_.clear();
    objectsDied_ = componentsDied_ = false;
    batchDepth_ = 0;
    countedFailures_.clear();
    countedFailureIndex_.clear();
}

}  // namespace quiver
