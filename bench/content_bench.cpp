// The shipped content: each level loaded from its JSON file to its first
// frame, and each level's winning replay played headless (simulated seconds
// per wall second).

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "game_components.h"
#include "platform/core/log.h"
#include "platform/core/process_state.h"
#include "platform/engine/engine.h"
#include "platform/host/desktop_host.h"
#include "platform/resources/resources.h"
#include "platform/scene_io/scene_file.h"
#include "replay/run_report.h"

namespace {

using namespace quiver;
namespace fs = std::filesystem;

const fs::path kContent = QUIVER_SOURCE_CONTENT_DIR;

void prepare() {
    ProcessState::reset();
    static int quiet = Log::addSink([](std::string_view) {});
    (void)quiet;
    registerGameComponents();
    DesktopHost::Options host;
    host.locale = "en";
    HostBridge::install(std::make_shared<DesktopHost>(host));
    SceneFiles::get().setContentRoot(kContent);
    Resources::get().setContentRoot(kContent);
    SceneList::get().setBuildList(SceneFiles::get().readBuildList());
}

void BM_LoadLevelToFirstFrame(benchmark::State& state) {
    int level = int(state.range(0));
    prepare();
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
        prepare();
        state.ResumeTiming();
        frames += playReplay(replay).frames;
    }
    state.counters["simulated_s_per_wall_s"] =
        benchmark::Counter(double(frames) * replay.step, benchmark::Counter::kIsRate);
}

BENCHMARK(BM_LoadLevelToFirstFrame)->DenseRange(1, 8)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReplayWholeLevel)->DenseRange(1, 8)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
