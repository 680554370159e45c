// The swarm through the real engine objects, each beside its physical limit
// measured in the same program:
//   ring layout      ArrangingArrows vs a flat array computing the same positions
//   growth, shrink   addarrows(+n) / addarrows(-n) with end-of-frame destruction, per arrow
//   headless frame   a level mid-run with 1,000 and 10,000 arrows (physics, steps, cameras)
//   memory           bytes per arrow (objects, components, transforms)

#include <benchmark/benchmark.h>

#include <malloc.h>
#include <cmath>
#include <vector>

#include "platform/engine/engine.h"
#include "support/run_fixture.h"

namespace {

using namespace quiver;

// The same arithmetic as the ring layout, on a flat array: the floor any layout can reach.
void flatRingLayout(std::vector<Vec3>& out, int count, Vec3 c) {
    float r = 0.05f;
    int from = 0, to = 5, total = 5, capacity = 5;
    auto ring = [&](int divisor) {
        for (int i = from; i < to && i < count; ++i) {
            float theta = (6.2831855f / float(divisor)) * float(i);
            out[size_t(i)] = {c.x + std::cos(theta) * r, c.y + std::sin(theta) * r, c.z};
        }
        r += 0.1f;
    };
    ring(5);
    while (total < count) {
        int n = capacity * 2;
        if (total + n > count) {
            from = to;
            to = from + (count - total);
            ring(count - total);
            return;
        }
        from = to;
        to += n;
        total += n;
        ring(n);
        capacity = n;
    }
}

void BM_RingLayoutFlat(benchmark::State& state) {
    int count = int(state.range(0));
    std::vector<Vec3> out(static_cast<size_t>(count), Vec3{});
    for (auto _ : state) {
        flatRingLayout(out, count, {0.5f, 0, 12});
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(state.iterations() * count);
}

void BM_RingLayoutEngine(benchmark::State& state) {
    ProcessState::reset();
    int count = int(state.range(0));
    test::RunFixture level(count);
    level.runner->transform().setPosition({0.5f, 0, 12});
    for (auto _ : state) level.adder->ArrangingArrows(count);
    state.SetItemsProcessed(state.iterations() * count);
}

void BM_GrowThenShrink(benchmark::State& state) {
    ProcessState::reset();
    int n = int(state.range(0));
    test::RunFixture level(int(state.range(1)));
    for (auto _ : state) {
        level.adder->addarrows(n);
        level.adder->addarrows(-n);
        Engine::get().frame(1.0f / 60);  // the end of the frame destroys the removed arrows
    }
    state.SetItemsProcessed(state.iterations() * n * 2);
}

void BM_HeadlessFrameMidRun(benchmark::State& state) {
    ProcessState::reset();
    int count = int(state.range(0));
    test::RunFixture level(count);
    level.adder->ArrangingArrows(count);
    level.runner->once = true;
    for (auto _ : state) Engine::get().frame(1.0f / 60);
    state.counters["simulated_s_per_wall_s"] =
        benchmark::Counter(double(state.iterations()) / 60.0, benchmark::Counter::kIsRate);
}

void BM_BytesPerArrow(benchmark::State& state) {
    ProcessState::reset();
    int count = int(state.range(0));
    test::RunFixture level(0);
    size_t before = mallinfo2().uordblks;
    level.adder->addarrows(count);
    Engine::get().frame(1.0f / 60);
    size_t after = mallinfo2().uordblks;
    for (auto _ : state) benchmark::DoNotOptimize(level.adder->arrows.size());
    state.counters["bytes_per_arrow"] = double(after - before) / count;
}

BENCHMARK(BM_RingLayoutFlat)->Arg(100)->Arg(1000)->Arg(10000)->Arg(100000);
BENCHMARK(BM_RingLayoutEngine)->Arg(100)->Arg(1000)->Arg(10000)->Arg(100000);
BENCHMARK(BM_GrowThenShrink)
    ->Args({10, 100})
    ->Args({100, 100})
    ->Args({1000, 100})
    ->Args({100, 10000})
    ->Args({10000, 100});
BENCHMARK(BM_HeadlessFrameMidRun)->Arg(1000)->Arg(10000);
BENCHMARK(BM_BytesPerArrow)->Arg(10000)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
