/*
 * Finds which colliders overlap at each step and tells the objects on both sides when a contact
 * begins or ends. Changes between steps only mark colliders dirty; step() then refreshes their
 * cached proxies, rebuilds the index of statics if needed, collects the overlapping pairs and
 * compares them with the previous step's. Moving colliders are swept against each other along z,
 * and each is looked up in a z-ordered tree of statics. Slots are reused, so a collider's identity
 * across steps is its serial, and pairs are kept sorted by serials.
 */
#include "platform/physics/trigger_physics.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>

#include "platform/core/change_watch.h"
#include "platform/core/process_state.h"
#include "platform/core/scene_object.h"
#include "platform/core/world.h"
#include "platform/physics/rigid_body.h"

namespace quiver {

TriggerPhysics& TriggerPhysics::get() { return processWide(&TriggerPhysics::clear); }

// Serials may start again at 1 only because the slots and pairs that hold old serials are emptied
// with them.
void TriggerPhysics::clear() {
    slots_.clear();
    freeSlots_.clear();
    slotOf_.clear();
    proxies_.clear();
    dirty_.clear();
    moving_.clear();
    statics_.clear();
    staticReach_.clear();
    staticLeaves_ = 0;
    staticsStale_ = false;
    endpoints_.clear();
    endpointsStale_ = false;
    activeMoving_.clear();
    found_.clear();
    kept_.clear();
    pairs_.clear();
    bodies_.clear();
    nextSerial_ = 1;
}

// ---- registration -----------------------------------------------------------

void TriggerPhysics::addCollider(Collider& collider) {
    uint64_t key = collider.self().handle().key();
    // A second registration changes nothing, so a collider has one slot and is watched once.
    if (slotOf_.count(key)) return;
    uint32_t slot;
    if (!freeSlots_.empty()) {
        slot = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        // slots_ and proxies_ grow together, as one index serves both.
        slot = uint32_t(slots_.size());
        slots_.emplace_back();
        proxies_.emplace_back();
    }
    slots_[slot] = {Ref<Collider>(collider.self().handle()), nextSerial_++};
    proxies_[slot] = {};
    slotOf_[key] = slot;
    if (auto* o = collider.object().get()) ChangeWatch::watch(*o);
    markDirty(key);
}

void TriggerPhysics::removeCollider(const Collider& collider) {
    auto it = slotOf_.find(collider.self().handle().key());
    if (it == slotOf_.end()) return;
    uint32_t slot = it->second;
    slotOf_.erase(it);
    if (auto* o = collider.object().get()) ChangeWatch::unwatch(*o);
    // This must come before the proxy is reset, because it needs the proxy's movingIndex to take
    // the slot out of moving_.
    setMoving(slot, false);
    slots_[slot] = {};
    proxies_[slot] = {};  // its entry among the statics, if any, is skipped from now on
    freeSlots_.push_back(slot);
}

void TriggerPhysics::colliderChanged(const Collider& collider) { markDirty(collider.self().handle().key()); }

void TriggerPhysics::addBody(RigidBody& body) {
    auto* owner = body.object().get();
    if (!owner) return;
    // The first body on an object is the one that counts; a later one is not entered while the
    // first stays. The colliders below may now belong to a different body, so they are all read
    // again.
    if (bodies_.try_emplace(owner->self().handle().key(), Ref<RigidBody>(body.self().handle())).second)
        markSubtreeDirty(*owner);
}

void TriggerPhysics::removeBody(const RigidBody& body) {
    auto* owner = body.object().get();
    if (!owner) return;
    uint64_t key = owner->self().handle().key();
    auto it = bodies_.find(key);
    // A body that was not the one entered for its object leaves nothing to undo.
    if (it == bodies_.end() || it->second.handle() != body.self().handle()) return;
    bodies_.erase(it);
    markSubtreeDirty(*owner);
    // A second body on the same object takes over.
    for (auto& other : owner->getComponents<RigidBody>())
        if (other.handle() != body.self().handle()) {
            bodies_.emplace(key, other);
            return;
        }
}

// Walks from the object itself up to the root, so the nearest body wins. An entry whose body is
// gone is passed over and the search goes on upwards.
Ref<RigidBody> TriggerPhysics::bodyAbove(const SceneObject& object) const {
    if (bodies_.empty()) return {};
    for (const SceneObject* o = &object; o; o = o->parent().get()) {
        auto it = bodies_.find(o->self().handle().key());
        if (it != bodies_.end() && it->second) return it->second;
    }
    return {};
}

// ---- queries ----------------------------------------------------------------

std::vector<std::pair<Ref<Collider>, Ref<Collider>>> TriggerPhysics::currentPairs() const {
    std::vector<std::pair<Ref<Collider>, Ref<Collider>>> out;
    out.reserve(pairs_.size());
    for (auto& p : pairs_) out.emplace_back(p.low, p.high);
    return out;
}

bool TriggerPhysics::touching(const Ref<Collider>& a, const Ref<Collider>& b) const {
    return std::any_of(pairs_.begin(), pairs_.end(),
                       [&](const Pair& p) { return (p.low == a && p.high == b) || (p.low == b && p.high == a); });
}

// ---- the step ---------------------------------------------------------------

void TriggerPhysics::step() {
    // The order is required: the notes add to the dirty list, the refresh empties it and may find
    // the statics stale, and the pair search needs both proxies and index up to date.
    takeChangeNotes();
    refreshDirty();
    if (staticsStale_) rebuildStatics();
    found_.clear();
    findPairs(found_);

    auto key = [](const auto& p) { return std::make_pair(p.lowSerial, p.highSerial); };
    std::sort(found_.begin(), found_.end(), [&](const Found& a, const Found& b) { return key(a) < key(b); });
    // With the same pairs there is nothing to deliver, and pairs_ keeps its recorded sides.
    if (sameContacts()) return;

    // Delivered from lists of this step's own: a handler may start anything, even another step.
    std::vector<Pair> exits, entries;
    kept_.clear();
    size_t i = 0, j = 0;
    // Merges two lists sorted by serials. With old pairs (1,2), (1,5) and found pairs (1,5),
    // (3,4), the first is an exit, (1,5) is kept and (3,4) is an entry. The result comes out
    // sorted, as the next step's comparison needs.
    while (i < pairs_.size() || j < found_.size()) {
        bool oldOnly = j == found_.size() || (i < pairs_.size() && key(pairs_[i]) < key(found_[j]));
        bool newOnly = !oldOnly && (i == pairs_.size() || key(found_[j]) < key(pairs_[i]));
        if (oldOnly) {
            const Pair& old = pairs_[i++];
            // A contact that ended because a collider was disabled, deactivated or removed is
            // dropped without an exit event.
            if (stillTakesPart(old.lowSlot, old.lowSerial) && stillTakesPart(old.highSlot, old.highSerial))
                exits.push_back(old);
        } else if (newOnly) {
            entries.push_back(pairOf(found_[j++]));
            kept_.push_back(entries.back());
        } else {
            kept_.push_back(pairs_[i++]);  // an exit goes to the objects its entry went to
            ++j;
        }
    }
    // The new contacts are in place before the first handler runs, so queries from a handler see
    // them and a nested step() compares against them.
    pairs_.swap(kept_);

    for (auto& p : exits) deliver(Event::exit, p);
    for (auto& p : entries) deliver(Event::entry, p);
}

bool TriggerPhysics::sameContacts() const {
    if (found_.size() != pairs_.size()) return false;
    for (size_t i = 0; i < found_.size(); ++i)
        if (found_[i].lowSerial != pairs_[i].lowSerial || found_[i].highSerial != pairs_[i].highSerial) return false;
    return true;
}

TriggerPhysics::Pair TriggerPhysics::pairOf(const Found& f) const {
    // The sides are recorded now, since the colliders may belong to other bodies by the time the
    // contact ends.
    return {f.lowSerial,
            f.highSerial,
            f.lowSlot,
            f.highSlot,
            slots_[f.lowSlot].collider,
            slots_[f.highSlot].collider,
            proxies_[f.lowSlot].side,
            proxies_[f.highSlot].side};
}

// ---- change tracking ----------------------------------------------------------

void TriggerPhysics::markDirty(uint64_t colliderKey) {
    auto it = slotOf_.find(colliderKey);
    // Callers pass the keys of all sorts of components; those that are not registered colliders
    // end here.
    if (it == slotOf_.end()) return;
    Proxy& p = proxies_[it->second];
    if (p.dirty) return;
    p.dirty = true;
    dirty_.push_back(it->second);
}

void TriggerPhysics::markSubtreeDirty(const SceneObject& object) {
    for (auto& c : object.components()) markDirty(c.handle().key());
    for (auto& child : object.children())
        if (auto* o = child.get()) markSubtreeDirty(*o);
}

void TriggerPhysics::takeChangeNotes() {
    for (Handle h : ChangeWatch::take())
        if (auto* o = Ref<SceneObject>(h).get())
            for (auto& c : o->components()) markDirty(c.handle().key());
}

void TriggerPhysics::refreshDirty() {
    // The list is taken out first, so a mark made during the refresh would wait for the next step.
    auto dirty = std::move(dirty_);
    dirty_.clear();
    for (uint32_t slot : dirty) {
        if (!proxies_[slot].dirty) continue;  // freed since it was marked
        proxies_[slot].dirty = false;
        refresh(slot);
    }
}

// Rebuilds what the step knows of one collider. It starts from "takes no part", which stands if
// the collider is gone or disabled, its object is inactive or its z bounds are not finite.
void TriggerPhysics::refresh(uint32_t slot) {
    Proxy& p = proxies_[slot];
    p.takesPart = false;
    p.body = nullptr;
    p.side = {};
    Collider* c = slots_[slot].collider.get();
    SceneObject* o = c && c->enabled() ? c->object().get() : nullptr;
    if (o && o->activeInHierarchy()) {
        ColliderShape shape = c->worldShape();
        // Sorting needs finite z; a NaN elsewhere fails every overlap comparison anyway.
        if (std::isfinite(shape.min.z) && std::isfinite(shape.max.z)) {
            Ref<RigidBody> body = bodyAbove(*o);
            p.takesPart = true;
            p.isTrigger = c->isTrigger();
            // The body pointer serves for identity and null tests only. removeBody() marks the
            // subtree dirty so that the pointer is replaced before the next search.
            p.body = body.get();
            p.side = body ? body->object() : c->object();
            p.shape = shape;
        }
    }
    setMoving(slot, p.takesPart && p.body);
    bool isStatic = p.takesPart && !p.body;
    // The index depends on z alone, so a static that moves in x or y needs no rebuild. One that
    // stops being static needs none either, as findPairs() skips it.
    if (isStatic && !(p.indexed && p.indexedMinZ == p.shape.min.z && p.indexedMaxZ == p.shape.max.z))
        staticsStale_ = true;
}

void TriggerPhysics::setMoving(uint32_t slot, bool moving) {
    Proxy& p = proxies_[slot];
    if (moving != (p.movingIndex != kNone)) endpointsStale_ = true;
    if (moving && p.movingIndex == kNone) {
        p.movingIndex = uint32_t(moving_.size());
        moving_.push_back(slot);
    } else if (!moving && p.movingIndex != kNone) {
        // Removal moves the last entry into the gap. movingIndex is reset at the end because the
        // slot may itself be the last one, whose index was just written.
        uint32_t last = moving_.back();
        moving_[p.movingIndex] = last;
        proxies_[last].movingIndex = p.movingIndex;
        moving_.pop_back();
        p.movingIndex = kNone;
    }
}

// Sorts the statics by their lowest z and builds a binary tree over them, in which each node holds
// the highest z reached by the statics below it.
void TriggerPhysics::rebuildStatics() {
    statics_.clear();
    for (uint32_t slot = 0; slot < slots_.size(); ++slot) {
        Proxy& p = proxies_[slot];
        p.indexed = p.takesPart && !p.body;
        if (!p.indexed) continue;
        p.indexedMinZ = p.shape.min.z;
        p.indexedMaxZ = p.shape.max.z;
        statics_.push_back({p.indexedMinZ, slot});
    }
    std::sort(statics_.begin(), statics_.end(),
              [](const StaticEntry& a, const StaticEntry& b) { return a.minZ < b.minZ; });
    // Five statics give 8 leaves at nodes 8 to 15, with node 1 as the root. The three spare leaves
    // stay at minus infinity, so they never raise a parent's maximum.
    staticLeaves_ = std::bit_ceil(std::max<size_t>(statics_.size(), 1));
    staticReach_.assign(2 * staticLeaves_, -std::numeric_limits<float>::infinity());
    for (size_t i = 0; i < statics_.size(); ++i)
        staticReach_[staticLeaves_ + i] = proxies_[statics_[i].slot].indexedMaxZ;
    // Children have higher numbers than their parent, so counting down fills them first. With a
    // single leaf the loop does not run.
    for (size_t node = staticLeaves_ - 1; node >= 1; --node)
        staticReach_[node] = std::max(staticReach_[2 * node], staticReach_[2 * node + 1]);
    staticsStale_ = false;
}

// ---- the broad phase ------------------------------------------------------------

void TriggerPhysics::findPairs(std::vector<Found>& found) {
    sweepMoving(found);
    // Statics are looked up from moving colliders only, so two statics never form a pair.
    for (uint32_t slot : moving_) {
        const ColliderShape& shape = proxies_[slot].shape;
        auto visit = [&](const StaticEntry& e) {
            const Proxy& other = proxies_[e.slot];
            // The index may be older than the proxy: the collider can have been removed, switched
            // off or given a body since the last rebuild.
            if (other.takesPart && !other.body) consider(slot, e.slot, found);
        };
        visitStatics(1, 0, staticLeaves_, shape.min.z, shape.max.z, visit);
    }
}

// At equal z a start sorts before an end, so bounds that only touch overlap. Which of two equal endpoints comes
// first changes no pair found.
bool TriggerPhysics::before(const Endpoint& a, const Endpoint& b) {
    return a.z < b.z || (a.z == b.z && !a.isMax && b.isMax);
}

// Colliders of bodies against each other: sort and sweep their z bounds.
void TriggerPhysics::sweepMoving(std::vector<Found>& found) {
    sortEndpoints();
    activeMoving_.clear();
    for (const Endpoint& e : endpoints_) {
        Proxy& p = proxies_[e.slot];
        if (!e.isMax) {
            // A collider meets those whose z range is still open, so each pair is considered once,
            // at the later of its two starts.
            for (uint32_t other : activeMoving_) consider(e.slot, other, found);
            p.activeIndex = uint32_t(activeMoving_.size());
            activeMoving_.push_back(e.slot);
        } else {
            // The last open collider fills the gap. activeIndex is valid here because a collider's
            // start sorts before its own end, even when both have the same z.
            uint32_t last = activeMoving_.back();
            activeMoving_[p.activeIndex] = last;
            proxies_[last].activeIndex = p.activeIndex;
            activeMoving_.pop_back();
        }
    }
}

// The endpoints of moving_ in sweep order: made and sorted afresh when moving_ changed; else the last step's order
// with this step's z, set right by insertion, which moves little while bodies keep their order, and sorted afresh
// once it has moved a few times as many endpoints as there are.
void TriggerPhysics::sortEndpoints() {
    if (endpointsStale_) {
        endpoints_.clear();
        for (uint32_t slot : moving_) {
            endpoints_.push_back({proxies_[slot].shape.min.z, slot, false});
            endpoints_.push_back({proxies_[slot].shape.max.z, slot, true});
        }
        std::sort(endpoints_.begin(), endpoints_.end(), before);
        endpointsStale_ = false;
        return;
    }
    // Through plain pointers: a store to an endpoint could otherwise be one to the vectors' own fields.
    Endpoint* ends = endpoints_.data();
    const Proxy* proxies = proxies_.data();
    size_t count = endpoints_.size();
    // All z values must be current before any comparison, or the insertion would mix two steps'
    // positions.
    for (size_t i = 0; i < count; ++i) {
        const ColliderShape& shape = proxies[ends[i].slot].shape;
        ends[i].z = ends[i].isMax ? shape.max.z : shape.min.z;
    }
    // 100 endpoints allow 416 moves before the full sort takes over, which keeps a large reshuffle
    // from costing quadratic time.
    size_t movesLeft = 4 * count + 16;
    for (size_t i = 1; i < count; ++i) {
        if (!before(ends[i], ends[i - 1])) continue;  // in place, as most are
        Endpoint e = ends[i];
        size_t j = i;
        for (; j > 0 && before(e, ends[j - 1]) && movesLeft > 0; --j, --movesLeft) ends[j] = ends[j - 1];
        // The endpoint is put back even when the moves have run out, so the full sort works on a
        // complete list.
        ends[j] = e;
        if (movesLeft == 0) {
            std::sort(endpoints_.begin(), endpoints_.end(), before);
            return;
        }
    }
}

// The statics whose z range meets [minZ, maxZ]: a node is skipped when all of
// its range starts past maxZ or none of it reaches minZ.
template <class Visit>
void TriggerPhysics::visitStatics(size_t node, size_t first, size_t last, float minZ, float maxZ, Visit& visit) const {
    // The size test comes first: it guards the read of statics_[first] and also covers an index
    // that is still empty. Since the statics are sorted, statics_[first] has the lowest start in
    // the node's range. Both comparisons are strict, so ranges that merely touch are visited.
    if (first >= statics_.size() || staticReach_[node] < minZ || statics_[first].minZ > maxZ) return;
    if (last - first == 1) {
        visit(statics_[first]);
        return;
    }
    size_t middle = first + (last - first) / 2;
    visitStatics(2 * node, first, middle, minZ, maxZ, visit);
    visitStatics(2 * node + 1, middle, last, minZ, maxZ, visit);
}

void TriggerPhysics::consider(uint32_t a, uint32_t b, std::vector<Found>& found) const {
    const Proxy& pa = proxies_[a];
    const Proxy& pb = proxies_[b];
    // A contact needs at least one trigger, and colliders of one compound body do not meet each
    // other.
    if (!pa.isTrigger && !pb.isTrigger) return;
    if (pa.body && pa.body == pb.body) return;
    if (!pa.shape.overlaps(pb.shape)) return;
    // The earlier registered collider becomes the low one, which gives a pair the same key
    // whichever collider was met first.
    if (slots_[b].serial < slots_[a].serial) std::swap(a, b);
    found.push_back({slots_[a].serial, slots_[b].serial, a, b});
}

bool TriggerPhysics::stillTakesPart(uint32_t slot, uint64_t serial) const {
    // The serial tells a collider from a later one that was given the same slot.
    return slot < slots_.size() && slots_[slot].serial == serial && proxies_[slot].takesPart;
}

// ---- delivery ---------------------------------------------------------------

void TriggerPhysics::deliver(Event event, const Pair& pair) const {
    // Events go out for each pair of colliders, so a body with two colliders in one trigger gets
    // two entries. The sides are tested again before the second delivery because a handler of the
    // first may have destroyed either object.
    if (!pair.lowSide || !pair.highSide) return;
    deliverTo(event, pair.lowSide, pair.highSide);
    if (pair.lowSide && pair.highSide) deliverTo(event, pair.highSide, pair.lowSide);
}

void TriggerPhysics::deliverTo(Event event, const Ref<SceneObject>& target, const Ref<SceneObject>& other) {
    auto components = target->components();
    for (auto& ref : components) {
        // A handler can destroy either object or a component still to come, so all of them are
        // tested again before each call.
        if (!target || !other) return;
        Component* c = ref.get();
        if (!c) continue;
        if (event == Event::entry) World::guarded(*c, "onTriggerEntry", [c, &other] { c->onTriggerEntry(other); });
        else World::guarded(*c, "onTriggerExit", [c, &other] { c->onTriggerExit(other); });
    }
}

}  // namespace quiver
