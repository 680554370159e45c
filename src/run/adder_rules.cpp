// The swarm owner's trigger rules: what a contact with a gate, an enemy, the
// finish line or a final enemy does to the swarm and the run.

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
#include "platform/physics/rigid_body.h"
#include "run/adder.h"
#include "run/game_manager.h"
#include "run/run_cues.h"
#include "run/run_events.h"
#include "run/swarm_cap.h"
#include "run/thismany.h"

namespace quiver {

namespace {

constexpr float kGateLock = 0.1f;
constexpr float kHitEffectLifetime = 0.5f;
constexpr float kHitEffectRaise = 1.5f;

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
    EnemyKilling();
    PlayTapSound();
    raiseEvent(RunEvent::Kind::Hit, enemy.name);
}

void Adder::threeArrowRule(SceneObject& enemy, bool isEnemyM) {
    for (size_t mark = 0; mark < 4; ++mark) showHitMark(enemy, mark);
    makeKinematic(enemy);
    fall(enemy);
    if (isEnemyM) EnemyM();
    else EnemyB();
    if (arrows.size() <= 1) RunCues::show(RunCues::Panel::LevelFail);
    PlayTapSound();
    hitEffect(enemy.transform().position());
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
    hitEffect(raised(enemy.transform().position()));
    showHitMark(enemy, 1);
    makeKinematic(enemy);
    EnemyM();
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
