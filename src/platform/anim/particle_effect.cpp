#include "platform/anim/particle_effect.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/core/scene_object.h"
#include "platform/core/time.h"

namespace quiver {

namespace {

uint32_t floatBits(float f) {
    uint32_t bits;
    std::memcpy(&bits, &f, sizeof bits);
    return bits;
}

// Mixes a word into a well-spread seed.
uint32_t mix(uint32_t h, uint32_t v) {
    h ^= v + 0x9e3779b9u + (h << 6) + (h >> 2);
    h ^= h >> 16;
    h *= 0x7feb352du;
    h ^= h >> 15;
    return h;
}

}  // namespace

ParticleEffect::~ParticleEffect() { LiveList<ParticleEffect>::leave(this, liveSlot_); }

void ParticleEffect::onLoad() {
    if (playOnLoad) play();
}

float ParticleEffect::nextRandom() {
    // xorshift32: never leaves 0 once seeded non-zero.
    uint32_t x = randomState_;
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    randomState_ = x;
    return float(x >> 8) / float(1u << 24);
}

Vec3 ParticleEffect::randomDirection() {
    float z = 2 * nextRandom() - 1;
    float angle = 2 * 3.14159265f * nextRandom();
    float r = std::sqrt(std::max(0.0f, 1 - z * z));
    return {r * std::cos(angle), r * std::sin(angle), z};
}

Vec3 ParticleEffect::randomStart(Vec3 origin) {
    // Drawn only for an emitter box, so point bursts keep their sequence.
    if (emitterSize == Vec3{0, 0, 0}) return origin;
    Vec3 offset{(nextRandom() - 0.5f) * emitterSize.x, (nextRandom() - 0.5f) * emitterSize.y,
                (nextRandom() - 0.5f) * emitterSize.z};
    return origin + transform().rotation() * offset;
}

void ParticleEffect::play() {
    Vec3 origin = transform().position();
    // Seeded from where and how often it plays: repeatable runs, varied bursts.
    uint32_t seed = mix(mix(mix(floatBits(origin.x), floatBits(origin.y)), floatBits(origin.z)), ++bursts_);
    randomState_ = seed ? seed : 1;
    for (int i = 0; i < burstCount; ++i) {
        Particle p;
        p.velocity = randomDirection() * startSpeed;
        // Drawn only when asked for, so bursts without a spread keep their sequence.
        if (speedSpread > 0) p.velocity = p.velocity * (1 - std::clamp(speedSpread, 0.0f, 1.0f) * nextRandom());
        p.position = randomStart(origin);
        p.color = colors.empty() ? Color{} : colors[size_t(nextRandom() * float(colors.size())) % colors.size()];
        p.size = size;
        p.lifetime = lifetime;
        particles_.push_back(p);
    }
}

void ParticleEffect::everyFrame() {
    float dt = Time::deltaTime();
    std::erase_if(particles_, [dt](Particle& p) {
        p.age += dt;
        return p.age >= p.lifetime;
    });
    for (auto& p : particles_) {
        p.velocity.y -= gravity * dt;
        p.position += p.velocity * dt;
    }
}

}  // namespace quiver
