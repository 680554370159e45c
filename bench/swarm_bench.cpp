// The swarm of a shipped level (level 1: the swarm under the runner, arrows of
// the shipped arrow prefab), each figure beside the limit it is held to,
// measured in the same program:
//   ring layout      Adder::ArrangingArrows vs the same cached (cos, sin) table
//                    read into a flat array of positions: the floor any layout reaches
//   growth, shrink   addarrows(+n) / addarrows(-n) with end-of-frame destruction, per arrow
//   headless frame   the level mid-run, the runner moving forward, 1,000 to 100,000 arrows
//   memory           resident bytes (and heap bytes) per prefab arrow, at 100,000 arrows
// Every case is repeated; the report takes the median of the repetitions.

#include <benchmark/benchmark.h>

#include <malloc.h>
#include <vector>

#include "shipped_level.h"
#include "swarm_rings.h"

namespace {

using namespace quiver;
using namespace quiver::bench;

constexpr int kRepetitions = 5;
constexpr int kLevel = 1;
constexpr float kStep = 1.0f / 60;

// The floor of the layout: the cached table read and one world position written per arrow.
void BM_RingLayoutFloor(benchmark::State& state) {
    int count = int(state.range(0));
    std::vector<Ring> rings = ringsFor(count);
    auto tables = slotTables(rings);
    std::vector<Vec3> out(size_t(count), Vec3{});
    Vec3 centre{0.5f, 0.25f, 12};
    benchmark::DoNotOptimize(centre);
    for (auto _ : state) {
        for (size_t k = 0; k < rings.size(); ++k) {
            const Ring& ring = rings[k];
            const auto& slots = tables[k];
            int end = std::min(ring.to, count);
            for (int i = ring.from; i < end; ++i) {
                auto [cos, sin] = slots[size_t(i - ring.from)];
                out[size_t(i)] = {centre.x + cos * ring.radius, centre.y + sin * ring.radius, centre.z};
            }
        }
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * count);
}

void BM_RingLayoutEngine(benchmark::State& state) {
    int count = int(state.range(0));
    loadLevel(kLevel);
    Adder& adder = growSwarm(count);
    for (auto _ : state) adder.ArrangingArrows(count);
    state.SetItemsProcessed(state.iterations() * count);
}

void BM_GrowThenShrink(benchmark::State& state) {
    int n = int(state.range(0));
    loadLevel(kLevel);
    Adder& adder = growSwarm(int(state.range(1)));
    for (auto _ : state) {
        adder.addarrows(n);
        adder.addarrows(-n);
        Engine::get().frame(kStep);  // the end of the frame destroys the removed arrows
    }
    state.SetItemsProcessed(state.iterations() * n * 2);
}

// The runner runs forward from its start for a second, then is put back (untimed), so the swarm meets no gate.
void BM_HeadlessFrameMidRun(benchmark::State& state) {
    int count = int(state.range(0));
    loadLevel(kLevel);
    Adder& adder = growSwarm(count);
    PlayerArrow& runner = live(PlayerArrow::instance);
    Vec3 start = runner.transform().position();
    runner.once = true;
    int frames = 0;
    for (auto _ : state) {
        Engine::get().frame(kStep);
        if (++frames % 60 == 0) {
            state.PauseTiming();
            runner.transform().setPosition(start);
            Engine::get().frame(kStep);
            state.ResumeTiming();
        }
    }
    if (int(adder.arrows.size()) != count) state.SkipWithError("the swarm changed: the runner met something");
    state.counters["simulated_s_per_wall_s"] =
        benchmark::Counter(double(state.iterations()) * kStep, benchmark::Counter::kIsRate);
}

// Counted from the level with its one arrow to the level with `count`, freed memory first handed back to the
// system so that what the arrows take shows in the resident figure.
void BM_BytesPerArrow(benchmark::State& state) {
    int count = int(state.range(0));
    loadLevel(kLevel);
    int first = int(live(Adder::instance).arrows.size());
    malloc_trim(0);
    size_t heapBefore = mallinfo2().uordblks, residentBefore = residentBytes();
    Adder& adder = growSwarm(count);
    size_t heapAfter = mallinfo2().uordblks, residentAfter = residentBytes();
    for (auto _ : state) benchmark::DoNotOptimize(adder.arrows.size());
    double added = double(count - first);
    state.counters["rss_bytes_per_arrow"] = double(residentAfter - residentBefore) / added;
    state.counters["heap_bytes_per_arrow"] = double(heapAfter - heapBefore) / added;
}

// First, so that no earlier case has left freed memory for the arrows to reuse.
BENCHMARK(BM_BytesPerArrow)->Arg(100000)->Iterations(1)->Repetitions(3)->ReportAggregatesOnly(true);
BENCHMARK(BM_RingLayoutFloor)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Repetitions(kRepetitions)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_RingLayoutEngine)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Repetitions(kRepetitions)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_GrowThenShrink)
    ->Args({10, 100})
    ->Args({100, 100})
    ->Args({1000, 100})
    ->Args({100, 10000})
    ->Args({10000, 100})
    ->Repetitions(kRepetitions)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_HeadlessFrameMidRun)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Repetitions(kRepetitions)
    ->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
