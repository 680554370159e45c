/*
 * Turns trigger contacts into feedback by looking up the other object's tag: gates may raise a
 * sign, enemies shake and vibrate, final enemies also step through the hit sounds. Between trigger
 * phases, afterEveryFrame copies the swarm owner's gate lock and clears the per-frame mark, and
 * gateTaken relies on both.
 */
#include "presentation/swarm_feedback.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/core/instance.h"
#include "platform/core/world.h"
#include "platform/ui/rect_layout.h"
#include "presentation/camera_shake.h"
#include "presentation/floating_text.h"
#include "presentation/vibration.h"
#include "run/adder.h"

namespace quiver {

namespace {

enum class Contact { Gate, Enemy, FinalEnemy };
constexpr std::pair<std::string_view, Contact> kContacts[] = {
    {"Boards", Contact::Gate},
    {"Enemy", Contact::Enemy},
    {"EnemyM", Contact::Enemy},
    {"EnemyB", Contact::Enemy},
    {"FinalEnemies", Contact::FinalEnemy},
};

}  // namespace

void SwarmFeedback::afterEveryFrame() {
    auto* adder = Adder::instance.get().get();
    gateLocked_ = adder && adder->isProcessing;
    gateTakenThisFrame_ = false;
}

void SwarmFeedback::onTriggerEntry(Ref<SceneObject> other) {
    for (auto& [tag, contact] : kContacts) {
        if (other->tag != tag) continue;
        switch (contact) {
            case Contact::Gate:
                if (auto gate = other->getComponent<Thismany>()) gateTaken(*gate);
                return;
            case Contact::Enemy:
                CameraShake::kick(hitShake, shakeSeconds);
                Vibration::pulse(hitVibration);
                return;
            case Contact::FinalEnemy: finalHit(); return;
        }
    }
}

void SwarmFeedback::gateTaken(const Thismany& gate) {
    // The copied lock does not change within a trigger phase, so two gates met in one phase both
    // find it open; the second mark lets only the first raise a sign.
    if (gateLocked_ || gateTakenThisFrame_) return;
    gateTakenThisFrame_ = true;
    raiseSign(gate);
}

void SwarmFeedback::raiseSign(const Thismany& gate) {
    Ref<SceneObject> sign = isGoodGate(gate) ? goodGateSign : badGateSign;
    if (!sign || !badge) return;
    auto from = badge->sceneObject().getComponent<RectLayout>();
    Ref<SceneObject> copy = World::get().instantiate(sign, badge->sceneObject().parent());
    auto layout = copy->getComponent<RectLayout>();
    auto text = copy->getComponent<FloatingText>();
    if (!from || !layout || !text) return;
    // Both anchors take the badge's anchorMin, so the copy hangs from a single point and is not
    // stretched.
    layout->anchorMin = layout->anchorMax = from->anchorMin;
    layout->anchoredPosition = from->anchoredPosition + Vec2{0, signLift};
    text->follow = from;
    text->offset = {0, signLift};
    text->show(gateSign(gate));
}

void SwarmFeedback::finalHit() {
    CameraShake::kick(finalShake, shakeSeconds);
    Vibration::pulse(finalVibration);
    if (audioSource && !finalHits.empty()) {
        // With three clips, contacts 0, 1, 2 and 3 play clips 0, 1, 2 and 2. The size is known to
        // be above 0 here, so the subtraction cannot wrap.
        size_t step = std::min(size_t(finalContacts_), finalHits.size() - 1);
        audioSource->playOneShot(finalHits[step]);
    }
    ++finalContacts_;
}

// The flags are tested in this order and the first one set wins; with none set the bare number is
// returned. The sign comes from the operation alone: a subtracting gate holding -5 or 5 shows one
// minus and 5.
std::string SwarmFeedback::gateSign(const Thismany& gate) {
    std::string number = std::to_string(std::llabs(int64_t(gate.thismanyarrow)));
    if (gate.add) return "+" + number;
    if (gate.subtract) return "\u2212" + number;
    if (gate.multiplication) return "\u00d7" + number;
    if (gate.division) return "\u00f7" + number;
    return number;
}

}  // namespace quiver
