// Particle bursts: a copied template plays on load, from a point or across an
// emitter box; particles fly, fall and
// expire by their lifetime, and destroying the effect takes them away.

#include "platform/anim/particle_effect.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/core/world.h"
#include "support/recorder.h"

namespace quiver {
namespace {

constexpr float kStep = 0.125f;

// Compares addresses and never follows e, so it can also be asked about an effect that has already
// been destroyed.
bool listed(const ParticleEffect* e) {
    auto& all = ParticleEffect::all();
    return std::find(all.begin(), all.end(), e) != all.end();
}

class ParticleEffectTest : public testing::Test {
protected:
    // The tests adjust this template's fields before calling place(), because a copy takes its
    // values from the template at the moment it is made.
    void SetUp() override {
        hitParticle = World::get().createTemplate("HitParticle");
        auto effect = hitParticle->addComponent<ParticleEffect>();
        effect->burstCount = 40;
        effect->colors = {red, yellow};
        effect->lifetime = 1.0f;
    }
    Ref<ParticleEffect> place(Vec3 at) {
        return World::get().instantiate(hitParticle, at, Quat{})->getComponent<ParticleEffect>();
    }

    const Color red{1, 0, 0, 1}, yellow{1, 1, 0, 1};
    Ref<SceneObject> hitParticle;
};

TEST_F(ParticleEffectTest, ACopyBurstsWhereItIsPlacedAndExpiresAfterItsLifetime) {
    const Vec3 at{2, 1.5f, 9};
    auto effect = place(at);
    EXPECT_FALSE(hitParticle->getComponent<ParticleEffect>()->isAlive()) << "the template itself never plays";
    // No frame has run since the copy was made, so the burst belongs to instantiate itself and the
    // particles are still exactly at their start.
    ASSERT_EQ(effect->particles().size(), 40u);
    bool sawRed = false, sawYellow = false;
    for (const auto& p : effect->particles()) {
        EXPECT_EQ(p.position, at);
        EXPECT_NEAR(p.velocity.length(), effect->startSpeed, 1e-4f);
        EXPECT_TRUE(p.color == red || p.color == yellow);
        sawRed |= p.color == red;
        sawYellow |= p.color == yellow;
    }
    EXPECT_TRUE(sawRed && sawYellow);

    // Seven steps make 0.875 s, just short of the 1 s lifetime. The eighth lands on exactly 1.0,
    // since 0.125 adds up without rounding, and a particle that has reached its lifetime is
    // already gone.
    test::runFrames(7, kStep);
    EXPECT_EQ(effect->particles().size(), 40u);
    for (const auto& p : effect->particles()) EXPECT_GT(distance(p.position, at), 0);
    test::runFrames(1, kStep);
    EXPECT_FALSE(effect->isAlive()) << "every particle is gone at its lifetime";
}

TEST_F(ParticleEffectTest, ParticlesFlyAtTheirSpeedAndFallUnderGravity) {
    auto source = hitParticle->getComponent<ParticleEffect>();
    source->burstCount = 1;
    source->gravity = 0;
    auto drifting = place({});
    // The drifting copy keeps its gravity of 0; changing the template now affects only the copy
    // made next.
    source->gravity = 10;
    auto falling = place({});
    // Taken before the frames run, since gravity changes the velocity from the first step on.
    Vec3 v0 = falling->particles()[0].velocity;

    // Four steps are 0.5 s: the drifting particle covers half its start speed in distance from the
    // origin, and the falling one loses 10 * 0.5 = 5 of its upward speed.
    test::runFrames(4, kStep);
    EXPECT_NEAR(drifting->particles()[0].position.length(), drifting->startSpeed * 0.5f, 1e-4f);
    EXPECT_NEAR(falling->particles()[0].velocity.y, v0.y - 10 * 0.5f, 1e-4f);
    EXPECT_EQ(falling->particles()[0].velocity.x, v0.x);
}

TEST_F(ParticleEffectTest, ASpeedSpreadFillsTheBurstBetweenItsSlowestAndItsStartSpeed) {
    auto source = hitParticle->getComponent<ParticleEffect>();
    // The slowest particle may have 1 - 0.75 = 0.25 of the start speed, so the speeds range over
    // 0.75 of it. The last check asks for more than 0.4, which leaves room for a burst that misses
    // the ends of the range.
    source->speedSpread = 0.75f;
    auto effect = place({});
    float slowest = effect->startSpeed, fastest = 0;
    for (const auto& p : effect->particles()) {
        slowest = std::min(slowest, p.velocity.length());
        fastest = std::max(fastest, p.velocity.length());
    }
    EXPECT_GE(slowest, effect->startSpeed * 0.25f - 1e-4f);
    EXPECT_LE(fastest, effect->startSpeed + 1e-4f);
    EXPECT_GT(fastest - slowest, effect->startSpeed * 0.4f) << "speeds spread over the range, not one shell";
}

TEST_F(ParticleEffectTest, AnEmitterBoxStartsTheBurstAcrossTheBoxInTheObjectsOwnAxes) {
    auto source = hitParticle->getComponent<ParticleEffect>();
    // Full edge lengths centred on the object: local x stays within 2 either way, z within 0.5,
    // and y is flat.
    source->emitterSize = {4, 0, 1};
    const Vec3 at{2, 1.5f, 9};
    auto effect = World::get().instantiate(hitParticle, at, Quat::euler(0, 90, 0))->getComponent<ParticleEffect>();
    float nearest = 1e9f, farthest = 0;
    for (const auto& p : effect->particles()) {
        Vec3 local = effect->transform().inverseTransformPoint(p.position);
        EXPECT_LE(std::abs(local.x), 2 + 1e-4f);
        EXPECT_NEAR(local.y, 0, 1e-4f);
        EXPECT_LE(std::abs(local.z), 0.5f + 1e-4f);
        // Turned a quarter about y, the box's long side lies along the world's z.
        nearest = std::min(nearest, p.position.z);
        farthest = std::max(farthest, p.position.z);
    }
    // Had the object's turn been ignored, the box would reach only 1 along the world's z, so a
    // spread above 2 proves that the box turns with it.
    EXPECT_GT(farthest - nearest, 2) << "the starts spread along the box, not at one point";
}

TEST_F(ParticleEffectTest, DestroyingTheEffectStopsItAndLeavesItsObject) {
    auto effect = place({});
    // The Ref turns false once the effect is destroyed, so the address is kept to look it up in
    // the list afterwards.
    const ParticleEffect* raw = effect.get();
    EXPECT_TRUE(listed(raw));
    // Only the component is handed over, so its object has to survive. The delay of 0.5 s is four
    // steps: alive after 0.375 s, gone at the fourth.
    World::get().destroy(Ref<Component>(effect), 0.5f);

    test::runFrames(3, kStep);
    ASSERT_TRUE(effect);
    EXPECT_TRUE(effect->isAlive());
    test::runFrames(1, kStep);
    EXPECT_FALSE(effect);
    EXPECT_FALSE(listed(raw));
    EXPECT_TRUE(World::get().find("HitParticle"));
}

}  // namespace
}  // namespace quiver
