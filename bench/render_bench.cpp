// The rendered frame on SDL's offscreen driver (Mesa llvmpipe here) at the
// phone's 1080 x 1920, beside its floor, in one GL context in one process.
//
// The scene: a sky gradient and a swarm of the shipped arrow prefab laid out
// in the game's rings under a runner, seen from above and behind the way the
// run camera looks at it, the camera drawn back until the outermost ring fits
// the view, so every arrow is in view.
//
// The floor: a bare GL ES 3 program of its own (its own buffers, vertex
// arrays and programs, built from the renderer's shader sources) that draws
// the same gradient and the same visible instances of the same meshes, the
// instances listed once before the timing starts and sent again each frame as
// the renderer sends them. It is what any renderer of this scene must do on
// the GPU and the driver, with nothing of the engine's per-frame work: the
// frame's phases, gathering the renderers, culling, picking each mesh's level.
//
// Each iteration times an engine frame (Engine::frame, the render, present,
// glFinish) and a floor frame (the draws, present, glFinish), the one or the
// other first in turn: alternate frames, so both see the same load on a
// shared machine. Reported: the engine's frame time, the floor's, their
// ratio, and the renderer's own gather (RenderStats::collectSeconds) per
// renderer. Before the timing the two frames are read back and compared: the
// floor must draw the same image.
//
// Also timed here: the PNG write of the start-up screenshot, which the
// whole-process start-up figure leaves out.

#include <benchmark/benchmark.h>

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/backend/sdl/sdl_port.h"
#include "platform/render/gl/gl_renderer.h"
#include "platform/render/gl/mesh_batches.h"
#include "platform/render/gl/shader_sources.h"
#include "platform/render/gl/view_projection.h"
#include "platform/render/scene_lighting.h"
#include "platform/ui/screen.h"
#include "shipped_level.h"
#include "swarm_rings.h"
#include "window/window_scene.h"

namespace {

using namespace quiver;
using namespace quiver::bench;
using Clock = std::chrono::steady_clock;

constexpr int kWidth = 1080, kHeight = 1920;
constexpr float kFieldOfView = 55;    // the levels' camera
constexpr float kPitch = 30;          // the run camera looks down this many degrees
constexpr float kArrowReach = 0.25f;  // the prefab arrow's extent around its origin, and a margin

// The swarm of `count` prefab arrows in the game's rings around a runner at the origin, and a camera that frames
// its outermost ring.
void buildSwarmScene(int count) {
    auto& world = World::get();
    testing::addGradient(testing::kSkyTop, testing::kSkyMid);
    std::vector<Ring> rings = ringsFor(count);
    float reach = rings.back().radius + kArrowReach;
    // Clear of the shadow plane (y 0): with nothing lying at it, no shadows are made, by the floor or the engine.
    auto runner = world.create("Runner");
    runner->transform().setPosition({0, reach + 2 * kReceiveBand, 0});
    auto swarm = world.create("Swarm", runner);
    auto prefab = SceneFiles::get().prefab("prefabs/arrow.json");
    auto tables = slotTables(rings);
    Vec3 centre = runner->transform().position();
    for (size_t k = 0; k < rings.size(); ++k)
        for (int i = rings[k].from; i < rings[k].to; ++i) {
            auto [cos, sin] = tables[k][size_t(i - rings[k].from)];
            auto arrow = world.instantiate(prefab, swarm);
            arrow->transform().setPosition({centre.x + cos * rings[k].radius, centre.y + sin * rings[k].radius, 0});
        }
    float tanHalfHeight = std::tan(kFieldOfView * 0.5f * kDegreesToRadians);
    float tanHalfWidth = tanHalfHeight * float(kWidth) / float(kHeight);
    float distance = reach / tanHalfWidth + reach;
    float pitch = kPitch * kDegreesToRadians;
    auto camera =
        testing::addCamera(centre + Vec3{0, std::sin(pitch), -std::cos(pitch)} * distance, Quat::euler(kPitch, 0, 0));
    camera->fieldOfView = kFieldOfView;
}

std::vector<uint8_t> readPixels(const GlApi& gl) {
    std::vector<uint8_t> pixels(size_t(kWidth) * kHeight * 4);
    gl.PixelStorei(GL_PACK_ALIGNMENT, 1);
    gl.ReadPixels(0, 0, kWidth, kHeight, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    return pixels;
}

// The share of pixels whose colours differ by more than a rounding step in some channel.
double differingShare(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
    size_t differing = 0;
    for (size_t p = 0; p + 3 < a.size(); p += 4)
        for (size_t c = 0; c < 3; ++c)
            if (std::abs(int(a[p + c]) - int(b[p + c])) > 2) {
                ++differing;
                break;
            }
    return double(differing) / double(a.size() / 4);
}

Color mixed(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, 1};
}

// The bare program: the frame's draws and nothing else.
class FloorFrame {
public:
    FloorFrame(const GlApi& gl, ShaderDialect dialect, const MeshBatches& batches, const ViewProjection& vp) : gl_(gl) {
        mesh_ = link(dialect, kMeshShader);
        gradient_ = link(dialect, kGradientShader);
        gl_.GenVertexArrays(1, &emptyVao_);
        for (const MeshBatch& batch : batches.batches()) addBatch(batch);
        setUniforms(batches, vp);
    }
    ~FloorFrame() {
        for (Batch& b : batches_) {
            GLuint buffers[] = {b.positions, b.normals, b.indices, b.instances};
            gl_.DeleteBuffers(4, buffers);
            gl_.DeleteVertexArrays(1, &b.vao);
        }
        gl_.DeleteVertexArrays(1, &emptyVao_);
        gl_.DeleteProgram(mesh_);
        gl_.DeleteProgram(gradient_);
    }
    FloorFrame(const FloorFrame&) = delete;
    FloorFrame& operator=(const FloorFrame&) = delete;

    bool complete() const { return complete_; }

    void draw() const {
        gl_.BindFramebuffer(GL_FRAMEBUFFER, 0);
        gl_.Viewport(0, 0, kWidth, kHeight);
        gl_.DepthMask(GL_TRUE);
        gl_.ClearColor(0, 0, 0, 1);
        gl_.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        gl_.Disable(GL_DEPTH_TEST);
        gl_.Disable(GL_BLEND);
        gl_.Disable(GL_CULL_FACE);
        gl_.UseProgram(gradient_);
        gl_.BindVertexArray(emptyVao_);
        gl_.DrawArrays(GL_TRIANGLES, 0, 3);
        gl_.Enable(GL_DEPTH_TEST);
        gl_.DepthFunc(GL_LESS);
        gl_.Enable(GL_CULL_FACE);
        gl_.CullFace(GL_BACK);
        gl_.FrontFace(GL_CW);
        gl_.UseProgram(mesh_);
        for (const Batch& b : batches_) {
            gl_.BindVertexArray(b.vao);
            gl_.BindBuffer(GL_ARRAY_BUFFER, b.instances);
            gl_.BufferData(GL_ARRAY_BUFFER, GLsizeiptr(b.data.size() * sizeof(InstanceData)), b.data.data(),
                           GL_STREAM_DRAW);
            gl_.DrawElementsInstanced(GL_TRIANGLES, b.indexCount, GL_UNSIGNED_INT, nullptr, GLsizei(b.data.size()));
        }
        gl_.Disable(GL_CULL_FACE);
        gl_.BindVertexArray(0);
    }

private:
    struct Batch {
        GLuint vao = 0, positions = 0, normals = 0, indices = 0, instances = 0;
        GLsizei indexCount = 0;
        std::vector<InstanceData> data;
    };

    GLuint link(ShaderDialect dialect, const ShaderSources& sources) {
        GLuint program = gl_.CreateProgram();
        for (auto [kind, source] :
             {std::pair{GL_VERTEX_SHADER, sources.vertex}, {GL_FRAGMENT_SHADER, sources.fragment}}) {
            GLuint shader = gl_.CreateShader(kind);
            const char* parts[] = {versionLine(dialect), "precision highp float;\n", source};
            gl_.ShaderSource(shader, 3, parts, nullptr);
            gl_.CompileShader(shader);
            GLint ok = 0;
            gl_.GetShaderiv(shader, GL_COMPILE_STATUS, &ok);
            complete_ = complete_ && ok;
            gl_.AttachShader(program, shader);
            gl_.DeleteShader(shader);
        }
        gl_.LinkProgram(program);
        GLint linked = 0;
        gl_.GetProgramiv(program, GL_LINK_STATUS, &linked);
        complete_ = complete_ && linked;
        return program;
    }

    GLuint vertexBuffer(GLuint location, const std::vector<Vec3>& values) {
        GLuint buffer = 0;
        gl_.GenBuffers(1, &buffer);
        gl_.BindBuffer(GL_ARRAY_BUFFER, buffer);
        gl_.BufferData(GL_ARRAY_BUFFER, GLsizeiptr(values.size() * sizeof(Vec3)), values.data(), GL_STATIC_DRAW);
        gl_.EnableVertexAttribArray(location);
        gl_.VertexAttribPointer(location, 3, GL_FLOAT, GL_FALSE, sizeof(Vec3), nullptr);
        return buffer;
    }

    void addBatch(const MeshBatch& batch) {
        const Mesh& mesh = *batch.mesh;
        complete_ = complete_ && mesh.normals.size() == mesh.positions.size();
        Batch& b = batches_.emplace_back();
        b.data = batch.instances;
        b.indexCount = GLsizei(mesh.indices.size());
        gl_.GenVertexArrays(1, &b.vao);
        gl_.BindVertexArray(b.vao);
        b.positions = vertexBuffer(0, mesh.positions);
        b.normals = vertexBuffer(5, mesh.normals);
        gl_.GenBuffers(1, &b.indices);
        gl_.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, b.indices);
        gl_.BufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(mesh.indices.size() * sizeof(uint32_t)), mesh.indices.data(),
                       GL_STATIC_DRAW);
        gl_.GenBuffers(1, &b.instances);
        gl_.BindBuffer(GL_ARRAY_BUFFER, b.instances);
        for (GLuint a = 1; a <= 4; ++a) {
            gl_.EnableVertexAttribArray(a);
            gl_.VertexAttribPointer(a, 4, GL_FLOAT, GL_FALSE, sizeof(InstanceData),
                                    reinterpret_cast<const void*>(uintptr_t((a - 1) * 4 * sizeof(float))));
            gl_.VertexAttribDivisor(a, 1);
        }
        gl_.BindVertexArray(0);
    }

    // The values the renderer gives the same uniforms, so that the floor draws the same image.
    void setUniforms(const MeshBatches& batches, const ViewProjection& vp) {
        const SceneLighting& lighting = SceneLighting::current();
        Color top = batches.backgrounds().back()->getColor("_ColorTop");
        Color mid = batches.backgrounds().back()->getColor("_ColorMid");
        gl_.UseProgram(gradient_);
        gl_.Uniform4f(gl_.GetUniformLocation(gradient_, "uColorTop"), top.r, top.g, top.b, top.a);
        gl_.Uniform4f(gl_.GetUniformLocation(gradient_, "uColorMid"), mid.r, mid.g, mid.b, mid.a);
        gl_.UseProgram(mesh_);
        auto at = [&](const char* name) { return gl_.GetUniformLocation(mesh_, name); };
        gl_.UniformMatrix4fv(at("uViewProjection"), 1, GL_FALSE, vp.matrix().m);
        Color sky = mixed(lighting.skyFill, top, std::clamp(lighting.skyTint, 0.0f, 1.0f));
        Color fill = mixed(lighting.groundFill, sky, 0.5f);
        Color ground = lighting.groundFill;
        float sun = lighting.lightIntensity;
        Vec3 toSun = lighting.lightDirection / -lighting.lightDirection.length();
        gl_.Uniform3f(at("uFillMiddle"), fill.r, fill.g, fill.b);
        gl_.Uniform3f(at("uFillSlope"), (sky.r - ground.r) * 0.5f, (sky.g - ground.g) * 0.5f,
                      (sky.b - ground.b) * 0.5f);
        gl_.Uniform3f(at("uSunColor"), lighting.lightColor.r * sun, lighting.lightColor.g * sun,
                      lighting.lightColor.b * sun);
        gl_.Uniform3f(at("uToSun"), toSun.x, toSun.y, toSun.z);
        gl_.Uniform3f(at("uSkyTop"), top.r, top.g, top.b);
        gl_.Uniform3f(at("uSkyMid"), mid.r, mid.g, mid.b);
        gl_.Uniform2f(at("uScreenSize"), float(kWidth), float(kHeight));
        bool fog = lighting.fogEnd > lighting.fogStart;
        gl_.Uniform2f(at("uFogRange"), fog ? lighting.fogStart : 1e30f, fog ? lighting.fogEnd : 2e30f);
    }

    const GlApi& gl_;
    GLuint mesh_ = 0, gradient_ = 0, emptyVao_ = 0;
    std::vector<Batch> batches_;
    bool complete_ = true;
};

double secondsSince(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

void BM_RenderedFrameVsFloor(benchmark::State& state) {
    int count = int(state.range(0));
    prepareContent();
    SdlPort::useOffscreenDriver();
    SdlPortOptions options;
    options.width = kWidth;
    options.height = kHeight;
    options.fitToDesktop = false;
    options.vsync = false;
    options.fixedStep = 1.0f / 60;
    options.pauseWhenInactive = false;
    SdlPort port(options);
    buildSwarmScene(count);
    for (int warm = 0; warm < 3; ++warm) runMainLoop(port, 1);
    port.renderer().finish();
    const RenderStats& stats = port.renderer().stats();
    if (stats.shadows != 0) {
        state.SkipWithError("shadows are made: the floor draws none");
        return;
    }
    if (stats.culledInstances != 0 || stats.meshInstances != size_t(count)) {
        state.SkipWithError("not every arrow is in view");
        return;
    }

    GlApi gl = GlApi::load([](const char* name) { return SDL_GL_GetProcAddress(name); });
    ViewProjection vp(View::current(), Screen::size());
    Frustum frustum(vp.matrix());
    ViewDetail detail{vp.position(), vp.forward(), vp.tanHalfHeight()};
    MeshBatches visible;
    visible.collect(&frustum, &detail);
    FloorFrame floor(gl, port.dialect(), visible, vp);
    if (!floor.complete()) {
        state.SkipWithError("the floor's program or meshes are incomplete");
        return;
    }
    SDL_Window* window = SDL_GL_GetCurrentWindow();

    port.captureNextFrame();
    runMainLoop(port, 1);
    std::optional<FrameImage> engineImage = port.takeCapture();
    floor.draw();
    std::vector<uint8_t> floorPixels = readPixels(gl);
    SDL_GL_SwapWindow(window);
    std::vector<uint8_t> enginePixels(floorPixels.size());
    for (int y = 0; engineImage && y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            Rgba p = engineImage->pixel(x, y);
            uint8_t* q = &enginePixels[(size_t(y) * kWidth + size_t(x)) * 4];
            q[0] = p.r, q[1] = p.g, q[2] = p.b, q[3] = p.a;
        }
    double differing = engineImage ? differingShare(enginePixels, floorPixels) : 1.0;

    double engineSeconds = 0, floorSeconds = 0, gatherSeconds = 0;
    auto engineFrame = [&] {
        auto started = Clock::now();
        runMainLoop(port, 1);
        port.renderer().finish();
        gatherSeconds += stats.collectSeconds;
        return secondsSince(started);
    };
    auto floorFrame = [&] {
        auto started = Clock::now();
        floor.draw();
        SDL_GL_SwapWindow(window);
        gl.Finish();
        return secondsSince(started);
    };
    // Which of the two goes first changes every iteration, so neither always follows the other's work.
    bool engineFirst = true;
    for (auto _ : state) {
        double floorTime = engineFirst ? 0 : floorFrame();
        double engineTime = engineFrame();
        if (engineFirst) floorTime = floorFrame();
        engineFirst = !engineFirst;
        engineSeconds += engineTime;
        floorSeconds += floorTime;
        state.SetIterationTime(engineTime);
    }
    double frames = double(state.iterations());
    double renderers = double(stats.meshInstances + stats.culledInstances);
    state.counters["engine_ms"] = engineSeconds * 1000 / frames;
    state.counters["floor_ms"] = floorSeconds * 1000 / frames;
    state.counters["vs_floor"] = engineSeconds / floorSeconds;
    state.counters["gather_ns_per_renderer"] = gatherSeconds * 1e9 / frames / renderers;
    state.counters["pixels_differing"] = differing;
    state.counters["draw_calls"] = double(stats.drawCalls);
    state.counters["instances"] = double(stats.meshInstances);
}

BENCHMARK(BM_RenderedFrameVsFloor)
    ->ArgName("arrows")
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->MinTime(0.5)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// The PNG that `quiver --screenshot FILE --frames 1` writes, timed apart from the start-up it follows: the first
// frame of the start-up scene at the default window size, read back and written as the screenshot is.
void BM_StartupScreenshotPng(benchmark::State& state) {
    prepareContent();
    SdlPort::useOffscreenDriver();
    SdlPortOptions options;
    options.fitToDesktop = false;
    options.vsync = false;
    options.fixedStep = 1.0f / 60;
    options.pauseWhenInactive = false;
    SdlPort port(options);
    Engine::get().loadSceneNow(0);
    port.captureNextFrame();
    runMainLoop(port, 1);
    std::optional<FrameImage> image = port.takeCapture();
    std::filesystem::path file = std::filesystem::temp_directory_path() / "quiver_bench_startup.png";
    for (auto _ : state)
        if (!image || !image->writePng(file)) {
            state.SkipWithError("no screenshot written");
            break;
        }
    std::filesystem::remove(file);
    if (image) state.SetLabel(std::to_string(image->width()) + "x" + std::to_string(image->height()));
}

BENCHMARK(BM_StartupScreenshotPng)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
