// Trigger physics step: compound bodies running down a track of trigger
// volumes spaced along z. A step should cost about the same per body whatever
// the track's length: volumes at rest are not re-read, and each body looks up
// only its neighbours among them.

#include <benchmark/benchmark.h>

#include <vector>

#include "platform/core/process_state.h"
#include "platform/core/world.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigid_body.h"
#include "platform/physics/trigger_physics.h"

namespace {

using namespace quiver;

constexpr float kSpacing = 3.0f;

void buildTrack(int volumes) {
    auto& world = World::get();
    for (int i = 0; i < volumes; ++i) {
        auto gate = world.create("gate");
        gate->transform().setLocalPosition({float(i % 3) - 1, 0, float(i) * kSpacing});
        auto box = gate->addComponent<BoxCollider>();
        box->setTrigger(true);
        box->setSize({2, 2, 1});
    }
}

Ref<SceneObject> buildBody(float z) {
    auto body = World::get().create("swarm");
    body->transform().setLocalPosition({0, 0, z});
    body->addComponent<RigidBody>();
    for (int k = 0; k < 3; ++k) {
        auto part = World::get().create("part", body);
        part->transform().setLocalPosition({float(k) - 1, 0, 0});
        part->addComponent<BoxCollider>();
    }
    return body;
}

void BM_BodiesAlongATrack(benchmark::State& state) {
    ProcessState::reset();
    int volumes = int(state.range(0));
    int bodyCount = int(state.range(1));
    float trackLength = float(volumes) * kSpacing;
    buildTrack(volumes);
    std::vector<Ref<SceneObject>> bodies;
    for (int i = 0; i < bodyCount; ++i) bodies.push_back(buildBody(trackLength * float(i) / float(bodyCount)));
    auto& physics = TriggerPhysics::get();
    physics.step();

    for (auto _ : state) {
        for (auto& body : bodies) {
            Vec3 p = body->transform().position();
            p.z += 0.13f;  // 8 units a second at 60 frames a second
            if (p.z > trackLength) p.z = 0;
            body->transform().setPosition(p);
        }
        physics.step();
        benchmark::DoNotOptimize(physics.currentPairCount());
    }
    state.counters["volumes"] = double(volumes);
    state.counters["bodies"] = double(bodyCount);
    ProcessState::reset();
}
BENCHMARK(BM_BodiesAlongATrack)
    ->ArgNames({"volumes", "bodies"})
    ->Args({100, 1})
    ->Args({10000, 1})
    ->Args({10000, 10})
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
