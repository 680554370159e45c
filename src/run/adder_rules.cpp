// The swarm owner's trigger rules: what a contact with a gate, an enemy, the
// finish line or a final enemy does to the swarm and the run, and how a hit
// shows: the enemy falls, the arrows it takes fly into it and stay as its hit
// marks, a burst of particles goes off.

#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include "platform/anim/animator.h"
#include "platform/core/instance.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigid_body.h"
#include "run/adder.h"
#include "run/game_manager.h"
#include "run/hit_strike.h"
#include "run/run_cues.h"
#include "run/run_events.h"
#include "run/swarm_cap.h"
#include "run/thismany.h"

namespace quiver {

namespace {

constexpr float kGateLock = 0.1f;
constexpr float kHitEffectLifetime = 0.5f;
constexpr float kHitEffectRaise = 1.5f;  // over a plain enemy; three-arrow and final enemies burst at the contact

// Tag dispatch in this order; an object has one tag, so at most one rule applies.
enum class Rule { Gate, PlainEnemy, EnemyM, EnemyB, Finish, FinalEnemy };
constexpr std::pair<std::string_view, Rule> kRules[] = {
    {"Boards", Rule::Gate},   {"Enemy", Rule::PlainEnemy}, {"EnemyM", Rule::EnemyM},
    {"EnemyB", Rule::EnemyB}, {"Finish", Rule::Finish},    {"FinalEnemies", Rule::FinalEnemy},
};

// The node whose children are an enemy's hit marks: child path 1/0/2/0/0/0.
Ref<SceneObject> hitMarkNode(SceneObject& enemy) {
    Ref<SceneObject> node = enemy.self();
    for (size_t index : {1, 0, 2, 0, 0, 0}) {
        node = node->child(index);
        if (!node) return {};
    }
    return node;
}

// A mark the node does not have is skipped.
void showHitMark(SceneObject& enemy, size_t mark) {
    if (auto node = hitMarkNode(enemy))
        if (auto m = node->child(mark)) m->setActive(true);
}

void makeKinematic(SceneObject& enemy) {
    required(enemy.getComponent<RigidBody>(), "the enemy's RigidBody").isKinematic = true;
}

void fall(SceneObject& enemy) { required(enemy.getComponent<Animator>(), "the enemy's Animator").setTrigger("Fall"); }

void hitEffect(Vec3 at) {
    auto& record = live(GameManager::instance);
    auto& effect = required(record.hitParticle, "GameManager.hitParticle");
    Ref<SceneObject> copy = World::get().instantiate(effect.object(), at, effect.transform().rotation());
    World::get().destroy(Ref<Component>(copy->getComponent<ParticleEffect>()), kHitEffectLifetime);
}

Vec3 raised(Vec3 p) { return {p.x, p.y + kHitEffectRaise, p.z}; }

// Where the swarm meets an enemy: across and up, the middle of where their trigger volumes overlap; along the
// track, the enemy's front. The enemy's place when either has no volume.
Vec3 contactPoint(const SceneObject& swarm, const SceneObject& enemy) {
    auto mine = swarm.getComponent<Collider>();
    auto theirs = enemy.getComponent<Collider>();
    if (!mine || !theirs) return enemy.transform().position();
    ColliderShape a = mine->worldShape(), b = theirs->worldShape();
    auto middle = [](float lowA, float highA, float lowB, float highB) {
        return (std::max(lowA, lowB) + std::min(highA, highB)) / 2;
    };
    return {middle(a.min.x, a.max.x, b.min.x, b.max.x), middle(a.min.y, a.max.y, b.min.y, b.max.y), b.min.z};
}

// The arrows of `before` that are no longer in `after`; a rule only removes, so both keep their order.
std::vector<Ref<SceneObject>> removedSince(const std::vector<Ref<SceneObject>>& before,
                                           const std::vector<Ref<SceneObject>>& after) {
    std::vector<Ref<SceneObject>> removed;
    size_t kept = 0;
    for (auto& arrow : before) {
        if (kept < after.size() && after[kept] == arrow) ++kept;
        else removed.push_back(arrow);
    }
    return removed;
}

// Each arrow a rule took flies into the enemy, to its hit marks in turn from `firstMark` (HitStrike).
void strike(const std::vector<Ref<SceneObject>>& taken, SceneObject& enemy, size_t firstMark, Vec3 contact) {
    auto& record = live(GameManager::instance);
    Ref<SceneObject> arrowTemplate = record.arrowPrefab;
    if (!arrowTemplate) return;
    Ref<SceneObject> marks = hitMarkNode(enemy);
    for (size_t i = 0; i < taken.size(); ++i) {
        if (!taken[i]) continue;
        const Transform& from = taken[i]->transform();
        Ref<SceneObject> copy = World::get().instantiate(arrowTemplate, from.position(), from.rotation());
        auto flight = copy->addComponent<HitStrike>();
        flight->target = contact;
        if (marks) flight->mark = marks->child(firstMark + i);
    }
}

// The change in arrows a gate makes (countAfterGate's rules); none when the gate
// does nothing. A divisor of 0 is not valid level data (the validator rejects
// it): such a gate changes nothing. The count after the gate is taken whole
// before it is cut to an int, so no gate number overflows; addarrows caps growth.
std::optional<int> gateChange(const Thismany& gate, bool isReady, int n) {
    auto after = countAfterGate(gate, isReady, n);
    if (!after) {
        if (!isReady && gate.division && gate.thismanyarrow == 0)
            Log::error("a division gate with thismanyarrow 0 changes nothing");
        return std::nullopt;
    }
    return int(std::min<int64_t>(*after, std::numeric_limits<int>::max()) - n);
}

// What a gate did, as its label shows it, in countAfterGate's order; "none" when it did nothing.
std::string gateOperation(const Thismany& gate, bool isReady) {
    const int number = gate.thismanyarrow;
    std::string magnitude = std::to_string(number < 0 ? -int64_t(number) : int64_t(number));
    if ((!isReady && gate.add) || gate.subtract) return (number < 0 ? "-" : "+") + magnitude;
    if (isReady) return "none";
    if (gate.multiplication) return "x" + std::to_string(number);
    if (gate.division && number != 0) return "/" + std::to_string(number);
    return "none";
}

}  // namespace

void Adder::raiseEvent(RunEvent::Kind kind, std::string what) const {
    auto* record = GameManager::instance.get().get();
    RunEvents::raise(
        {kind, std::move(what), int(arrows.size()), record ? record->finalEnemyCount : 0, transform().position().z});
}

void Adder::takeArrows(void (Adder::*removal)(), SceneObject& enemy, size_t firstMark, Vec3 contact) {
    std::vector<Ref<SceneObject>> before = arrows;
    (this->*removal)();
    strike(removedSince(before, arrows), enemy, firstMark, contact);
}

void Adder::PlayTapSound() { RunCues::play(RunCues::Sound::Tap); }

void Adder::onTriggerEntry(Ref<SceneObject> other) {
    SceneObject& o = *other;
    for (auto& [tag, rule] : kRules) {
        if (o.tag != tag) continue;
        switch (rule) {
            case Rule::Gate: return gateRule(o);
            case Rule::PlainEnemy: return plainEnemyRule(o);
            case Rule::EnemyM: return threeArrowRule(o, true);
            case Rule::EnemyB: return threeArrowRule(o, false);
            case Rule::Finish: return finishRule();
            case Rule::FinalEnemy: return finalEnemyRule(o);
        }
    }
}

void Adder::gateRule(SceneObject& gate) {
    if (isProcessing) return;
    auto& record = required(gate.getComponent<Thismany>(), "the gate's Thismany");
    std::string operation = gateOperation(record, isReady);
    if (auto change = gateChange(record, isReady, int(arrows.size()))) addarrows(*change);
    isProcessing = true;
    startRoutine(wait(kGateLock));
    PlayTapSound();
    raiseEvent(RunEvent::Kind::Gate, operation);
}

void Adder::plainEnemyRule(SceneObject& enemy) {
    makeKinematic(enemy);
    fall(enemy);
    showHitMark(enemy, 1);
    if (arrows.size() <= 1) RunCues::show(RunCues::Panel::LevelFail);
    hitEffect(raised(enemy.transform().position()));
    takeArrows(&Adder::EnemyKilling, enemy, 1, contactPoint(sceneObject(), enemy));
    PlayTapSound();
    raiseEvent(RunEvent::Kind::Hit, enemy.name);
}

void Adder::threeArrowRule(SceneObject& enemy, bool isEnemyM) {
    for (size_t mark = 0; mark < 4; ++mark) showHitMark(enemy, mark);
    makeKinematic(enemy);
    fall(enemy);
    Vec3 contact = contactPoint(sceneObject(), enemy);
    takeArrows(isEnemyM ? &Adder::EnemyM : &Adder::EnemyB, enemy, 0, contact);
    if (arrows.size() <= 1) RunCues::show(RunCues::Panel::LevelFail);
    PlayTapSound();
    hitEffect(contact);
    raiseEvent(RunEvent::Kind::Hit, enemy.name);
}

void Adder::finishRule() {
    isStopped = true;
    live(GameManager::instance).triggerCamera(0).priority = 0;
    Log::write("ISHit");
    raiseEvent(RunEvent::Kind::Finish, "finish");
}

void Adder::finalEnemyRule(SceneObject& enemy) {
    fall(enemy);
    auto& record = live(GameManager::instance);
    record.finalEnemyCount -= 1;
    record.triggerCamera(1).priority = 0;
    Vec3 contact = contactPoint(sceneObject(), enemy);
    hitEffect(contact);
    showHitMark(enemy, 1);
    makeKinematic(enemy);
    takeArrows(&Adder::EnemyM, enemy, 0, contact);
    PlayTapSound();
    raiseEvent(RunEvent::Kind::FinalContact, enemy.name);
}

void Adder::onTriggerExit(Ref<SceneObject> other) {
    if (other->tag != "FinalEnemies") return;
    auto& record = live(GameManager::instance);
    if (record.finalEnemyCount < 1 || record.isWon) return;
    RunCues::show(RunCues::Panel::LevelFail);
    record.isWon = true;
    Log::write("iscalledOnce");
    RunCues::play(RunCues::Sound::LevelFail);
}

}  // namespace quiver
