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
// Broad phase: sweep and prune along world z (the track's axis). Endpoints
// stay sorted between steps and are re-sorted by insertion, so a body moving
// along a track of many volumes costs about what its neighbours cost; static
// volumes are only ever tested against bodies, never against each other.
// Every collider's world bounds are still recomputed each step.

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
    void addBody(RigidBody& body);
    void removeBody(const RigidBody& body);

    void clear();

private:
    TriggerPhysics() = default;

    struct Slot {
        Ref<Collider> collider;
        uint64_t serial = 0;  // registration order; 0 while the slot is free
    };
    // A collider's state in the current step.
    struct Proxy {
        bool takesPart = false;
        bool isTrigger = false;
        const RigidBody* body = nullptr;
        Ref<SceneObject> side;
        ColliderShape shape;
        uint32_t activeIndex = 0;
    };
    struct Endpoint {
        float z = 0;
        uint32_t slot = 0;
        bool isMax = false;
        uint64_t serial = 0;
    };
    struct Pair {
        uint64_t lowSerial = 0, highSerial = 0;
        uint32_t lowSlot = 0, highSlot = 0;
        Ref<Collider> low, high;
        Ref<SceneObject> lowSide, highSide;
    };
    enum class Event { entry, exit };

    void dropStaleEndpoints();
    void refreshProxies();
    void sortEndpoints();
    std::vector<Pair> sweep();
    void consider(uint32_t a, uint32_t b, std::vector<Pair>& found) const;
    bool stillTakesPart(uint32_t slot, uint64_t serial) const;
    void deliver(Event event, const Pair& pair) const;
    static void deliverTo(Event event, const Ref<SceneObject>& target, const Ref<SceneObject>& other);

    std::vector<Slot> slots_;
    std::vector<uint32_t> freeSlots_;
    std::unordered_map<uint64_t, uint32_t> slotOf_;  // by component handle key
    std::vector<Proxy> proxies_;
    std::vector<Endpoint> endpoints_;
    std::vector<uint32_t> activeBodies_, activeStatics_;
    std::vector<Pair> pairs_;
    std::unordered_map<uint64_t, Ref<RigidBody>> bodies_;  // by object handle key
    uint64_t nextSerial_ = 1;
    size_t unsortedEndpoints_ = 0;
    bool endpointsStale_ = false;
};

}  // namespace quiver
