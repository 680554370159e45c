#include "run/adder.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "platform/core/instance.h"
#include "platform/core/log.h"
#include "platform/core/placement.h"
#include "platform/core/world.h"
#include "run/game_manager.h"
#include "run/player_arrow.h"
#include "run/ring_slots.h"
#include "run/swarm_cap.h"

namespace quiver {

namespace {
constexpr float kFirstRadius = 0.05f;
constexpr float kRingStep = 0.1f;
constexpr int kFirstRingCapacity = 5;
// The share of a coordinate's size that the laid-out box is widened by: the ring disc's corners go into the swarm's
// space and back in other roundings than the arrows' own positions, a few float steps apart at most (this share is at
// least eight of them).
constexpr float kRoundingShare = 1e-6f;

WorldBox widenedForRounding(const WorldBox& box) {
    auto size = [](Vec3 v) { return std::max({std::abs(v.x), std::abs(v.y), std::abs(v.z)}); };
    float step = kRoundingShare * (1 + std::max(size(box.min), size(box.max)));
    return {box.min - Vec3{step, step, step}, box.max + Vec3{step, step, step}};
}
}  // namespace

void Adder::onLoad() {
    instance = selfAs<Adder>();
    sceneObject().countChildPlacements();  // laidOutBounds visits the arrows only after one of them changed
}

void Adder::addarrows(int length) {
    if (length > 0) grow(length);
    if (length < 0) removeFront(std::min(size_t(-int64_t(length)), arrows.size()));
    ArrangingArrows(int(arrows.size()));
}

// Growth stops at kMostArrows, said once per swarm (one a scene).
void Adder::grow(int length) {
    size_t room = arrows.size() < size_t(kMostArrows) ? size_t(kMostArrows) - arrows.size() : 0;
    if (size_t(length) > room) {
        if (!capReported_)
            Log::write("Adder: the swarm stops at " + std::to_string(kMostArrows) + " arrows, the most it holds");
        capReported_ = true;
    }
    auto& world = World::get();
    auto& record = live(GameManager::instance);
    Ref<SceneObject> prefab = required(record.arrowPrefab, "GameManager.arrowPrefab").self();
    for (size_t i = 0, n = std::min(size_t(length), room); i < n; ++i) {
        Ref<SceneObject> arrow = world.instantiate(prefab, transform().position(), prefab->transform().rotation());
        arrow->setParent(object(), true);
        arrows.push_back(arrow);
    }
}

void Adder::ArrangingArrows(int count) {
    r = kFirstRadius;
    thismanycs = 1;
    total = kFirstRingCapacity;
    from = 0;
    to = kFirstRingCapacity;
    ringpos(kFirstRingCapacity, r);
    int capacity = kFirstRingCapacity;
    while (total < count) {
        int n = capacity * 2;
        if (total + n > count) {
            from = to;
            to = from + (count - total);
            thismanycs += 1;
            ringpos(count - total, r);
            noteLayout(count);
            return;
        }
        from = to;
        to += n;
        total += n;
        thismanycs += 1;
        ringpos(n, r);
        capacity = n;
    }
    noteLayout(count);
}

// Every ring is centred where the runner stands, flat in the world's x-y plane at its height; the last one placed
// is the widest, and r has already moved one step past it.
void Adder::noteLayout(int count) {
    disc_.laidOut = size_t(std::max(count, 0)) >= arrows.size() ? arrows.size() : 0;  // the rest were not placed
    disc_.standingAt.reset();
    if (disc_.laidOut == 0) return;
    Vec3 c = live(PlayerArrow::instance).transform().position();
    float outer = r - kRingStep;
    const Transform& swarm = transform();
    size_t k = 0;
    for (float x : {-outer, outer})
        for (float y : {-outer, outer}) disc_.corners[k++] = swarm.inverseTransformPoint({c.x + x, c.y + y, c.z});
}

std::optional<WorldBox> Adder::laidOutBounds() const {
    if (disc_.laidOut == 0 || arrows.size() > disc_.laidOut) return std::nullopt;
    const SceneObject* first = arrows.front().get();
    if (!first) return std::nullopt;
    uint32_t placements = sceneObject().childPlacementCount();
    if (disc_.standingAt != placements) {
        Quat turn = first->transform().localRotation();
        Vec3 scale = first->transform().localScale();
        Ref<SceneObject> swarm = object();
        for (auto& ref : arrows) {
            const SceneObject* arrow = ref.get();
            if (!arrow || !(arrow->parent() == swarm) || arrow->transform().localRotation() != turn ||
                arrow->transform().localScale() != scale)
                return std::nullopt;
        }
        disc_.standingAt = placements;
    }
    // Alike under one parent, every arrow draws the first one's box moved to its own origin.
    auto drawn = hierarchyBounds(*first);
    if (!drawn) return std::nullopt;
    Vec3 origin = first->transform().position();
    const Transform& placement = transform();
    std::array<Vec3, 4> corners;
    for (size_t k = 0; k < corners.size(); ++k) corners[k] = placement.transformPoint(disc_.corners[k]);
    WorldBox disc = WorldBox::of(corners);
    return widenedForRounding({disc.min + (drawn->min - origin), disc.max + (drawn->max - origin)});
}

void Adder::ringpos(int numofarrow, float) {
    auto& runner = live(PlayerArrow::instance);
    Vec3 c = runner.transform().position();  // nothing moves the runner while a ring is placed
    int end = std::min(to, int(arrows.size()));
    if (end > from) {
        auto& slots = RingSlots::of(numofarrow, from, end);
        setPositionsInTurn(arrows, size_t(from), size_t(end), [&](size_t i) {
            auto [cos, sin] = slots[i - size_t(from)];
            return Vec3{c.x + cos * r, c.y + sin * r, c.z};
        });
    }
    r += kRingStep;
}

void Adder::removeAt(size_t index) {
    Ref<SceneObject> arrow = arrows[index];
    arrows.erase(arrows.begin() + std::ptrdiff_t(index));
    World::get().destroy(arrow);
}

// The first `count` arrows leave in list order, in one pass over the list.
void Adder::removeFront(size_t count) {
    for (size_t i = 0; i < count; ++i) World::get().destroy(arrows[i]);
    arrows.erase(arrows.begin(), arrows.begin() + std::ptrdiff_t(count));
}

void Adder::EnemyKilling() {
    if (!arrows.empty()) removeAt(0);
}

void Adder::EnemyB() {
    for (size_t k = 1; k <= 3; ++k) {
        if (k >= arrows.size()) return;
        removeAt(k);
    }
}

void Adder::EnemyM() {
    for (size_t k = 1; k <= 3; ++k) {
        if (k >= arrows.size()) return;
        if (arrows[k]) removeAt(k);
    }
}

Routine Adder::wait(float timer) {
    Ref<Adder> owner = selfAs<Adder>();
    return Routine().wait(timer).then([owner] {
        if (auto* adder = owner.get()) adder->isProcessing = false;
    });
}

}  // namespace quiver
