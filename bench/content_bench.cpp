// The shipped content: each level loaded from its JSON file to its first
// frame, and each level's winning replay played headless (simulated seconds
// per wall second), in this process: the whole process, its start and exit
// included, is timed by scripts/bench_startup.py. Medians of five repetitions.

#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>

#include "replay/run_report.h"
#include "shipped_level.h"

namespace {

using namespace quiver;
using namespace quiver::bench;

void BM_LoadLevelToFirstFrame(benchmark::State& state) {
    int level = int(state.range(0));
    prepareContent();
    Engine::get().loadSceneNow(0);  // the managers of the start-up scene
    Engine::get().frame(1.0f / 60);
    for (auto _ : state) {
        Engine::get().loadSceneNow(level);
        Engine::get().frame(1.0f / 60);
    }
}

void BM_ReplayWholeLevel(benchmark::State& state) {
    int level = int(state.range(0));
    std::ifstream in(kContent / "replays" / ("level" + std::to_string(level) + "-win.json"));
    std::stringstream text;
    text << in.rdbuf();
    Replay replay = parseReplay(text.str());
    long frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        prepareContent();
        state.ResumeTiming();
        frames += playReplay(replay).frames;
    }
    state.counters["simulated_s_per_wall_s"] =
        benchmark::Counter(double(frames) * replay.step, benchmark::Counter::kIsRate);
}

BENCHMARK(BM_LoadLevelToFirstFrame)
    ->DenseRange(1, 8)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_ReplayWholeLevel)
    ->DenseRange(1, 8)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
