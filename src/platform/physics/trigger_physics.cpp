#include "platform/physics/trigger_physics.h"

#include <algorithm>
#include <cmath>

#include "platform/core/process_state.h"
#include "platform/core/scene_object.h"
#include "platform/core/world.h"
#include "platform/physics/rigid_body.h"

namespace quiver {

TriggerPhysics& TriggerPhysics::get() {
    static TriggerPhysics* instance = [] {
        auto* p = new TriggerPhysics();
        ProcessState::onReset([p] { p->clear(); });
        return p;
    }();
    return *instance;
}

void TriggerPhysics::clear() {
    slots_.clear();
    freeSlots_.clear();
    slotOf_.clear();
    proxies_.clear();
    endpoints_.clear();
    activeBodies_.clear();
    activeStatics_.clear();
    pairs_.clear();
    bodies_.clear();
    nextSerial_ = 1;
    unsortedEndpoints_ = 0;
    endpointsStale_ = false;
}

// ---- registration -----------------------------------------------------------

void TriggerPhysics::addCollider(Collider& collider) {
    uint64_t key = collider.self().handle().key();
    if (slotOf_.count(key)) return;
    uint32_t slot;
    if (!freeSlots_.empty()) {
        slot = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        slot = uint32_t(slots_.size());
        slots_.emplace_back();
        proxies_.emplace_back();
    }
    uint64_t serial = nextSerial_++;
    slots_[slot] = {Ref<Collider>(collider.self().handle()), serial};
    proxies_[slot] = {};
    slotOf_[key] = slot;
    endpoints_.push_back({0, slot, false, serial});
    endpoints_.push_back({0, slot, true, serial});
    unsortedEndpoints_ += 2;
}

void TriggerPhysics::removeCollider(const Collider& collider) {
    auto it = slotOf_.find(collider.self().handle().key());
    if (it == slotOf_.end()) return;
    uint32_t slot = it->second;
    slotOf_.erase(it);
    slots_[slot] = {};
    proxies_[slot] = {};
    freeSlots_.push_back(slot);
    endpointsStale_ = true;
}

void TriggerPhysics::addBody(RigidBody& body) {
    auto* owner = body.object().get();
    if (!owner) return;
    bodies_.try_emplace(owner->self().handle().key(), Ref<RigidBody>(body.self().handle()));
}

void TriggerPhysics::removeBody(const RigidBody& body) {
    auto* owner = body.object().get();
    if (!owner) return;
    uint64_t key = owner->self().handle().key();
    auto it = bodies_.find(key);
    if (it == bodies_.end() || it->second.handle() != body.self().handle()) return;
    bodies_.erase(it);
    // A second body on the same object takes over.
    for (auto& other : owner->getComponents<RigidBody>())
        if (other.handle() != body.self().handle()) {
            bodies_.emplace(key, other);
            return;
        }
}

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
    return std::any_of(pairs_.begin(), pairs_.end(), [&](const Pair& p) {
        return (p.low == a && p.high == b) || (p.low == b && p.high == a);
    });
}

// ---- the step ---------------------------------------------------------------

void TriggerPhysics::step() {
    dropStaleEndpoints();
    refreshProxies();
    sortEndpoints();
    std::vector<Pair> found = sweep();

    auto key = [](const Pair& p) { return std::make_pair(p.lowSerial, p.highSerial); };
    std::sort(found.begin(), found.end(), [&](const Pair& a, const Pair& b) { return key(a) < key(b); });

    std::vector<Pair> exits, entries, kept;
    size_t i = 0, j = 0;
    while (i < pairs_.size() || j < found.size()) {
        bool oldOnly = j == found.size() || (i < pairs_.size() && key(pairs_[i]) < key(found[j]));
        bool newOnly = !oldOnly && (i == pairs_.size() || key(found[j]) < key(pairs_[i]));
        if (oldOnly) {
            const Pair& old = pairs_[i++];
            if (stillTakesPart(old.lowSlot, old.lowSerial) && stillTakesPart(old.highSlot, old.highSerial))
                exits.push_back(old);
        } else if (newOnly) {
            entries.push_back(found[j]);
            kept.push_back(found[j++]);
        } else {
            kept.push_back(pairs_[i++]);  // an exit goes to the objects its entry went to
            ++j;
        }
    }
    pairs_ = std::move(kept);

    for (auto& p : exits) deliver(Event::exit, p);
    for (auto& p : entries) deliver(Event::entry, p);
}

void TriggerPhysics::dropStaleEndpoints() {
    if (!endpointsStale_) return;
    std::erase_if(endpoints_, [this](const Endpoint& e) { return slots_[e.slot].serial != e.serial; });
    endpointsStale_ = false;
}

void TriggerPhysics::refreshProxies() {
    for (size_t slot = 0; slot < slots_.size(); ++slot) {
        Proxy& p = proxies_[slot];
        p = {};
        Collider* c = slots_[slot].collider.get();
        if (!c || !c->enabled()) continue;
        SceneObject* o = c->object().get();
        if (!o || !o->activeInHierarchy()) continue;
        ColliderShape shape = c->worldShape();
        // Sorting needs finite z; a NaN elsewhere fails every overlap comparison anyway.
        if (!std::isfinite(shape.min.z) || !std::isfinite(shape.max.z)) continue;
        Ref<RigidBody> body = bodyAbove(*o);
        p.takesPart = true;
        p.isTrigger = c->isTrigger;
        p.body = body.get();
        p.side = body ? body->object() : c->object();
        p.shape = shape;
    }
    for (auto& e : endpoints_) {
        const Proxy& p = proxies_[e.slot];
        if (p.takesPart) e.z = e.isMax ? p.shape.max.z : p.shape.min.z;
    }
}

// At equal z a start sorts before an end, so bounds that only touch overlap.
static bool before(float az, bool aIsMax, float bz, bool bIsMax) {
    return az < bz || (az == bz && !aIsMax && bIsMax);
}

void TriggerPhysics::sortEndpoints() {
    auto less = [](const Endpoint& a, const Endpoint& b) { return before(a.z, a.isMax, b.z, b.isMax); };
    // Many new endpoints at once (a scene load) would make insertion quadratic.
    constexpr size_t kInsertionLimit = 64;
    if (unsortedEndpoints_ > kInsertionLimit) {
        std::sort(endpoints_.begin(), endpoints_.end(), less);
    } else {
        for (size_t i = 1; i < endpoints_.size(); ++i) {
            Endpoint e = endpoints_[i];
            size_t k = i;
            for (; k > 0 && less(e, endpoints_[k - 1]); --k) endpoints_[k] = endpoints_[k - 1];
            endpoints_[k] = e;
        }
    }
    unsortedEndpoints_ = 0;
}

// Statics are only tested against bodies: two statics never pair.
std::vector<TriggerPhysics::Pair> TriggerPhysics::sweep() {
    std::vector<Pair> found;
    activeBodies_.clear();
    activeStatics_.clear();
    for (const Endpoint& e : endpoints_) {
        Proxy& p = proxies_[e.slot];
        if (!p.takesPart) continue;
        auto& own = p.body ? activeBodies_ : activeStatics_;
        if (!e.isMax) {
            for (uint32_t other : activeBodies_) consider(e.slot, other, found);
            if (p.body)
                for (uint32_t other : activeStatics_) consider(e.slot, other, found);
            p.activeIndex = uint32_t(own.size());
            own.push_back(e.slot);
        } else if (p.activeIndex < own.size() && own[p.activeIndex] == e.slot) {
            uint32_t last = own.back();
            own[p.activeIndex] = last;
            proxies_[last].activeIndex = p.activeIndex;
            own.pop_back();
        }
    }
    return found;
}

void TriggerPhysics::consider(uint32_t a, uint32_t b, std::vector<Pair>& found) const {
    const Proxy& pa = proxies_[a];
    const Proxy& pb = proxies_[b];
    if (!pa.isTrigger && !pb.isTrigger) return;
    if (pa.body && pa.body == pb.body) return;
    if (!pa.shape.overlaps(pb.shape)) return;
    if (slots_[b].serial < slots_[a].serial) std::swap(a, b);
    const Proxy& low = proxies_[a];
    const Proxy& high = proxies_[b];
    found.push_back({slots_[a].serial, slots_[b].serial, a, b, slots_[a].collider, slots_[b].collider, low.side,
                     high.side});
}

bool TriggerPhysics::stillTakesPart(uint32_t slot, uint64_t serial) const {
    return slot < slots_.size() && slots_[slot].serial == serial && proxies_[slot].takesPart;
}

// ---- delivery ---------------------------------------------------------------

void TriggerPhysics::deliver(Event event, const Pair& pair) const {
    if (!pair.lowSide || !pair.highSide) return;
    deliverTo(event, pair.lowSide, pair.highSide);
    if (pair.lowSide && pair.highSide) deliverTo(event, pair.highSide, pair.lowSide);
}

void TriggerPhysics::deliverTo(Event event, const Ref<SceneObject>& target, const Ref<SceneObject>& other) {
    auto components = target->components();
    for (auto& ref : components) {
        if (!target || !other) return;
        Component* c = ref.get();
        if (!c) continue;
        if (event == Event::entry)
            World::guarded(*c, "onTriggerEntry", [c, &other] { c->onTriggerEntry(other); });
        else
            World::guarded(*c, "onTriggerExit", [c, &other] { c->onTriggerExit(other); });
    }
}

}  // namespace quiver
