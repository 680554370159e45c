#pragma once
// A burst of coloured particles, simulated in world space.
//
// play() emits `burstCount` particles at the object's world position, each
// flying off in its own random direction at `startSpeed` (or, with a
// `speedSpread` above 0, at a random speed from startSpeed times
// 1 - speedSpread up to startSpeed, so a burst fills out instead of
// keeping to a shell), from the object's position or, with an `emitterSize`
// above 0 on some axis, from a random point of the box of that size about it
// (in the object's own axes, so a box under a camera lies across its view),
// falling under
// `gravity` (units per second squared, downwards), and vanishing once it is
// `lifetime` seconds old. Particles age in scaled time, in the effect's
// every-frame step. With playOnLoad the burst comes when the object loads, so
// a copy of a template plays as it is placed.
//
// The particles belong to the component: destroying the component removes
// them at once. The frame renderer draws the particles of every live effect
// (all()) as quads facing the camera: among the meshes, or with drawOverCanvas
// over the canvas (a celebration in front of a result panel), still placed by
// the camera's view.

#include <cstdint>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/live_list.h"
#include "platform/core/math.h"

namespace quiver {

struct Particle {
    Vec3 position;
    Vec3 velocity;
    Color color;
    float size = 0;
    float age = 0;
    float lifetime = 0;
};

class ParticleEffect : public Behaviour<ParticleEffect> {
public:
    int burstCount = 24;
    // Each particle takes one of these at random; none means white.
    std::vector<Color> colors{Color{}};
    float startSpeed = 4;
    float speedSpread = 0;  // 0 to 1
    Vec3 emitterSize{0, 0, 0};
    float lifetime = 0.6f;
    float gravity = 9.81f;
    float size = 0.15f;
    bool playOnLoad = true;
    bool drawOverCanvas = false;

    ~ParticleEffect() override;

    void onLoad() override;
    void everyFrame() override;

    void play();
    void clear() { particles_.clear(); }
    bool isAlive() const { return !particles_.empty(); }
    const std::vector<Particle>& particles() const { return particles_; }

    // Every attached effect, templates and inactive ones included.
    static const std::vector<ParticleEffect*>& all() { return LiveList<ParticleEffect>::members(); }

protected:
    void attached() override { LiveList<ParticleEffect>::join(this, liveSlot_); }
    void detached() override { LiveList<ParticleEffect>::leave(this, liveSlot_); }

private:
    friend class LiveList<ParticleEffect>;
    LiveList<ParticleEffect>::Slot& liveSlot() { return liveSlot_; }
    float nextRandom();  // uniform in [0, 1)
    Vec3 randomDirection();
    Vec3 randomStart(Vec3 origin);

    std::vector<Particle> particles_;
    // Its own generator, so bursts never shift the game's random sequence.
    uint32_t randomState_ = 0;
    uint32_t bursts_ = 0;
    LiveList<ParticleEffect>::Slot liveSlot_;
};

}  // namespace quiver
