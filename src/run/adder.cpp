#include "run/adder.h"

#include <algorithm>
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
}  // namespace

void Adder::onLoad() { instance = selfAs<Adder>(); }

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
            return;
        }
        from = to;
        to += n;
        total += n;
        thismanycs += 1;
        ringpos(n, r);
        capacity = n;
    }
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
