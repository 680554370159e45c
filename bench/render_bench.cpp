// The rendered frame on SDL's offscreen driver (Mesa llvmpipe here): a whole
// engine frame with the window test's scene (gradient, arrows, canvas texts
// and a button) at the phone's 1080 x 1920, drawn and finished on the GPU.
//
// Two arrows are measured: a low arrow mesh of 18 triangles with no coarser
// levels, and the game's arrow prefab (one renderer of the arrow model,
// content/models/arrow.glb: 48 triangles near, 26 further off, an 8-triangle
// outline far away).
// Instancing makes the number of draw calls the same for any count (one per
// mesh level and material); on a software rasteriser what remains is the
// triangles.
// Each count runs seven times; after the runs the program prints the
// 10,000 / 100 arrow ratio of the median frame times of each shape, measured
// in the same run.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

#include "game_components.h"
#include "platform/backend/sdl/sdl_port.h"
#include "platform/core/process_state.h"
#include "platform/engine/engine.h"
#include "platform/render/gl/gl_renderer.h"
#include "platform/resources/resources.h"
#include "platform/scene_io/scene_file.h"
#include "window/window_scene.h"

namespace {

using namespace quiver;
using namespace quiver::testing;

enum class ArrowShape { LowMesh, Prefab };

// The game's arrow prefab, from the shipped content, scaled to the low mesh's length of 1.4.
void addPrefabArrows(int count, int columns, float spacing) {
    const std::filesystem::path content = QUIVER_SOURCE_CONTENT_DIR;
    registerGameComponents();
    SceneFiles::get().setContentRoot(content);
    Resources::get().setContentRoot(content);
    auto prefab = SceneFiles::get().prefab("prefabs/arrow.json");
    auto parent = World::get().create("Arrows");
    for (int i = 0; i < count; ++i) {
        auto arrow = World::get().instantiate(prefab, parent);
        float x = (float(i % columns) - float(columns - 1) * 0.5f) * spacing;
        arrow->transform().setLocalPosition({x, 0.3f, float(i / columns) * spacing});
        arrow->transform().setLocalScale({3.6f, 3.6f, 3.6f});
    }
}

void BM_RenderedFrame(benchmark::State& state) {
    ProcessState::reset();
    SdlPort::useOffscreenDriver();
    SdlPortOptions options;
    options.width = 1080;
    options.height = 1920;
    options.vsync = false;
    options.fixedStep = 1.0f / 60;
    options.pauseWhenInactive = false;
    SdlPort port(options);

    int count = int(state.range(0));
    auto shape = ArrowShape(state.range(1));
    int columns = 1;
    while (columns * columns < count) ++columns;
    addGradient(kSkyTop, kSkyMid);
    addFieldCamera();
    if (shape == ArrowShape::LowMesh) addArrows(count, columns, 0.5f, kArrowColor);
    else addPrefabArrows(count, columns, 0.5f);
    addCanvas(nullptr);
    for (int warm = 0; warm < 3; ++warm) runMainLoop(port, 1);
    port.renderer().finish();

    // The frame ends when the GPU has drawn it, not when the commands are queued.
    double collect = 0;
    for (auto _ : state) {
        runMainLoop(port, 1);
        port.renderer().finish();
        collect += port.renderer().stats().collectSeconds;
    }
    state.counters["gather_ms"] = collect * 1000 / double(state.iterations());
    const RenderStats& stats = port.renderer().stats();
    state.counters["draw_calls"] = double(stats.drawCalls);
    state.counters["mesh_batches"] = double(stats.meshBatches);
    state.counters["instances"] = double(stats.meshInstances);
    state.counters["culled"] = double(stats.culledInstances);
    state.SetLabel(shape == ArrowShape::LowMesh ? "low arrow mesh" : "arrow prefab");
}

BENCHMARK(BM_RenderedFrame)
    ->ArgNames({"arrows", "shape"})
    ->ArgsProduct({{100, 1000, 10000}, {int(ArrowShape::LowMesh), int(ArrowShape::Prefab)}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(0.5)
    ->Repetitions(7)
    ->ReportAggregatesOnly(true);

// Keeps each run's median real time per frame, to compare counts afterwards.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs)
            if (!run.error_occurred && run.run_type == Run::RT_Aggregate && run.aggregate_name == "median")
                milliseconds[run.run_name.args] = run.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> milliseconds;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    for (int shape : {0, 1}) {
        auto name = [&](int arrows) { return "arrows:" + std::to_string(arrows) + "/shape:" + std::to_string(shape); };
        auto few = reporter.milliseconds.find(name(100)), many = reporter.milliseconds.find(name(10000));
        if (few != reporter.milliseconds.end() && many != reporter.milliseconds.end())
            std::printf("%s: 10,000 arrows take %.2fx the frame time of 100\n",
                        shape == 0 ? "low arrow mesh" : "arrow prefab", many->second / few->second);
    }
    benchmark::Shutdown();
    return 0;
}
