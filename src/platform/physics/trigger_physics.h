#pragma once
// Trigger physics: finds overlapping collider pairs once a frame and raises
// trigger entry and exit events. Engine::frame() calls step() after the
// first-frame steps and before the every-frame steps.
//
// A pair is two colliders that overlap, at least one of them a trigger, at
// least one of them belonging to a rigid body, and not both of the same body.
// Each collider pair that starts to overlap raises one entry; each that stops
// raises one exit.
//
// Delivery. An event goes to both sides. A side is the body's object for a
// collider owned by a body, else the collider's own object; each side is
// given the other side as `other`. Every component of the side's object is
// called, enabled or not, each through World::guarded. Within one step all
// exits come first, then all entries; each list is ordered by the pair's key
// (the registration order of its two colliders, lower first), and within a
// pair the side of the earlier-registered collider is called first. An exit
// goes to the same two objects as its entry did.
//
// Forgetting. When a collider stops taking part (destroyed, disabled, or its
// object no longer active in hierarchy) its pairs are dropped without an exit.
// If it takes part again and still overlaps, a fresh entry follows. A pair
// that stops qualifying while both colliders take part (a trigger flag
// cleared, both colliders now under one body, the last body removed) ends
// with an exit like any other.
//
// Liveness. Pairs are found before any event is delivered; events see the
// world as handlers leave it. An event is delivered to a side only while both
// sides' objects are alive, so a side destroyed at once by an earlier handler
// gets nothing further in that step. World::destroy (end of frame) keeps the
// object alive, and receiving, until the frame ends.
//
// Change tracking. A collider's world bounds are read again only when its
// object was noted by the change watch (moved, re-parented, activated or
// deactivated, a component enabled or disabled), when one of its fields was
// set, or when a body above it came or went. Colliders at rest cost nothing.
//
// Broad phase along world z (the track's axis). Colliders of bodies are swept
// against each other, their bounds kept in the last step's order and set right
// by insertion (bodies move little from one step to the next); each is then looked up among the static volumes, which
// are kept sorted by z with the reach of each range, so a body costs about
// what its neighbours cost however long the track. Statics are never tested
// against each other. The sorted statics are rebuilt when one moves along z
// or starts taking part; one that stops is skipped where it lies.

#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/core/ref.h"
#include "platform/physics/collider.h"

namespace quiver {

class RigidBody;

class TriggerPhysics {
public:
    static TriggerPhysics& get();

    void step();

    // Pairs overlapping as of the last step, ordered by key.
    size_t currentPairCount() const { return pairs_.size(); }
    std::vector<std::pair<Ref<Collider>, Ref<Collider>>> currentPairs() const;
    bool touching(const Ref<Collider>& a, const Ref<Collider>& b) const;
    size_t colliderCount() const { return slots_.size() - freeSlots_.size(); }

    // The nearest body on the object or above it; empty when there is none.
    Ref<RigidBody> bodyAbove(const SceneObject& object) const;

    // Registration, from the components' attached()/detached() hooks.
    void addCollider(Collider& collider);
    void removeCollider(const Collider& collider);
    // A collider's own fields changed (trigger flag, centre, size).
    void colliderChanged(const Collider& collider);
    void addBody(RigidBody& body);
    void removeBody(const RigidBody& body);

    void clear();

private:
    friend struct ProcessWideAccess;
    TriggerPhysics() = default;

    static constexpr uint32_t kNone = UINT32_MAX;

    struct Slot {
        Ref<Collider> collider;
        uint64_t serial = 0;  // registration order; 0 while the slot is free
    };
    // A collider's state as of its last refresh.
    struct Proxy {
        bool takesPart = false;
        bool isTrigger = false;
        const RigidBody* body = nullptr;
        Ref<SceneObject> side;
        ColliderShape shape;
        // Bookkeeping, kept across refreshes.
        bool dirty = false;
        bool indexed = false;  // in statics_ with the z bounds below
        float indexedMinZ = 0, indexedMaxZ = 0;
        uint32_t movingIndex = kNone;  // place in moving_
        uint32_t activeIndex = 0;      // sweep scratch
    };
    struct Endpoint {
        float z = 0;
        uint32_t slot = 0;
        bool isMax = false;
    };
    // A freed slot's proxy no longer takes part, and a slot that takes part
    // again as a static forces a rebuild, so an entry needs no serial.
    struct StaticEntry {
        float minZ = 0;
        uint32_t slot = 0;
    };
    // Two colliders that overlap this step, the lower serial first: plain numbers, cheap to gather and sort each step.
    struct Found {
        uint64_t lowSerial = 0, highSerial = 0;
        uint32_t lowSlot = 0, highSlot = 0;
    };
    // A pair in contact, with the handles its events go to; made once, when the contact starts.
    struct Pair {
        uint64_t lowSerial = 0, highSerial = 0;
        uint32_t lowSlot = 0, highSlot = 0;
        Ref<Collider> low, high;
        Ref<SceneObject> lowSide, highSide;
    };
    enum class Event { entry, exit };

    void markDirty(uint64_t colliderKey);
    void markSubtreeDirty(const SceneObject& object);
    void takeChangeNotes();
    void refreshDirty();
    void refresh(uint32_t slot);
    void setMoving(uint32_t slot, bool moving);
    void rebuildStatics();
    void findPairs(std::vector<Found>& found);
    void sweepMoving(std::vector<Found>& found);
    void sortEndpoints();
    static bool before(const Endpoint& a, const Endpoint& b);
    template <class Visit>
    void visitStatics(size_t node, size_t first, size_t last, float minZ, float maxZ, Visit& visit) const;
    void consider(uint32_t a, uint32_t b, std::vector<Found>& found) const;
    Pair pairOf(const Found& found) const;
    // This step's pairs are the ones in contact already: no contact starts or ends.
    bool sameContacts() const;
    bool stillTakesPart(uint32_t slot, uint64_t serial) const;
    void deliver(Event event, const Pair& pair) const;
    static void deliverTo(Event event, const Ref<SceneObject>& target, const Ref<SceneObject>& other);

    std::vector<Slot> slots_;
    std::vector<uint32_t> freeSlots_;
    std::unordered_map<uint64_t, uint32_t> slotOf_;  // by component handle key
    std::vector<Proxy> proxies_;
    std::vector<uint32_t> dirty_;
    std::vector<uint32_t> moving_;  // taking part and under a body
    // Static colliders taking part, by min z; staticReach_ is an implicit binary
    // tree over them holding the largest max z of each node's range.
    std::vector<StaticEntry> statics_;
    std::vector<float> staticReach_;
    size_t staticLeaves_ = 0;
    bool staticsStale_ = false;
    std::vector<Endpoint> endpoints_;     // of moving_, in the order of the last sweep
    bool endpointsStale_ = false;         // moving_ changed since endpoints_ was made
    std::vector<uint32_t> activeMoving_;  // scratch of sweepMoving
    // Scratch of step: the pairs found this step, the changes against pairs_, and the next pairs_.
    std::vector<Found> found_;
    std::vector<Pair> kept_;
    std::vector<Pair> pairs_;
    std::unordered_map<uint64_t, Ref<RigidBody>> bodies_;  // by object handle key
    uint64_t nextSerial_ = 1;
};

}  // namespace quiver
