#pragma once
// What the swarm's contacts show and sound like besides the rules: a sign
// rising from the count badge for the gate the rules took ("+5", "×2", "−3",
// "÷2"; its template carries the gate's sound), the camera's shake at each
// hit, and at each contact of the final fight a hit sound one step higher
// than the last (`finalHits` in order; the last repeats). Enemy hits sound
// through the hit effect the rules spawn, which carries its own sound. Hits
// of both kinds are also a short pulse of the device's vibration, while the
// player's switch lets them through (vibration.h).
//
// It sits beside the swarm's owner (Adder), receives the same contacts and
// changes nothing of the run. The rules take one gate at a time: the first
// gate met while their gate lock is open. The lock is read after every frame,
// so in the next trigger phase this knows which contact the rules took, in
// whichever order the two hear of it.

#include <memory>
#include <string>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/core/scene_object.h"
#include "presentation/count_badge.h"
#include "run/thismany.h"

namespace quiver {

class SwarmFeedback : public Behaviour<SwarmFeedback> {
public:
    Ref<SceneObject> goodGateSign;  // template for gates that add or multiply
    Ref<SceneObject> badGateSign;   // template for gates that subtract or divide
    Ref<CountBadge> badge;
    float signLift = 110;  // canvas units above the badge's middle
    Ref<AudioSource> audioSource;
    std::vector<std::shared_ptr<const AudioClip>> finalHits;
    float hitShake = 0.05f;    // world units
    float finalShake = 0.09f;  // world units
    float shakeSeconds = 0.25f;
    int hitVibration = 25;    // milliseconds; 0 feels nothing
    int finalVibration = 45;  // milliseconds

    void afterEveryFrame() override;
    void onTriggerEntry(Ref<SceneObject> other) override;

    // The sign of a gate's operation and number, with the typeset minus, times and divide signs.
    static std::string gateSign(const Thismany& gate);
    static bool isGoodGate(const Thismany& gate) { return gate.add || gate.multiplication; }
    // Final-fight contacts so far in this scene.
    int finalContacts() const { return finalContacts_; }

private:
    void gateTaken(const Thismany& gate);
    void raiseSign(const Thismany& gate);
    void finalHit();

    bool gateLocked_ = false;
    bool gateTakenThisFrame_ = false;
    int finalContacts_ = 0;
};

}  // namespace quiver
