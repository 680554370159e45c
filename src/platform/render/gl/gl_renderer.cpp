/*
 * Draws a frame in two halves: the CPU first gathers batches, shadows, particles, text and
 * interface quads, then the GL passes consume them. The glyph atlas is uploaded between the
 * halves, because laying out text is what changes it. Shadows are drawn into a small mask that the
 * receiving mesh program samples from texture unit 1. Background, opaque meshes, blended meshes,
 * particles, world text, canvases, particles over canvases and overlays follow in that order. The
 * passes share GL state, so several of them restore what a later one takes for granted.
 */
#include "platform/render/gl/gl_renderer.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "platform/anim/particle_effect.h"
#include "platform/core/scene_object.h"
#include "platform/core/transform.h"
#include "platform/text/font_library.h"
#include "platform/text/rich_text.h"
#include "platform/text/text_layout.h"
#include "platform/ui/rich_text_label.h"
#include "platform/ui/screen.h"

namespace quiver {

namespace {

constexpr float kWorldLabelLift = 0.6f;  // ems towards the camera
// What a full shadow leaves of the light on each channel: a little blue stays.
const Color kShadowColor{0.10f, 0.12f, 0.22f, 1};
constexpr int kShadowMaskDivisor = 4;  // the mask's pixels per screen pixel, each way

// A zero vector has no direction, so `otherwise` stands in for a division by zero.
Vec3 unit(Vec3 v, Vec3 otherwise) {
    float length = v.length();
    return length > 0 ? v / length : otherwise;
}

// The pixel size a world label is rasterised at: the step at or above its size
// on screen. Labels change size as the camera moves; rasterising each size
// they pass through would fill the glyph atlas, so a few sizes serve them all.
float worldRasterSize(float onScreen) {
    // Steps of the square root of 2 from 8 to 128 leave nine sizes after rounding: 8, 11, 16, 23,
    // 32, 45, 64, 91 and 128. A label 20 pixels high on screen uses 23; one above 128 is magnified
    // from 128.
    float size = 8;
    while (size < onScreen && size < 128) size *= 1.41421356f;
    return std::round(std::min(size, 128.0f));
}

// Out-of-range values saturate instead of wrapping: 1.2 gives 255, and 0.5 gives 128.
uint8_t toByte(float v) { return uint8_t(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

// Maps pixels with the origin bottom left to clip space: on a screen 800 wide, x = 200 becomes 200
// * 2 / 800 - 1 = -0.5.
Mat4 screenProjection(Vec2 screen) {
    Mat4 m;
    m.m[0] = 2.0f / screen.x;
    m.m[5] = 2.0f / screen.y;
    m.m[12] = -1;
    m.m[13] = -1;
    return m;
}

Color mix(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

Color scaled(Color c, float s) { return {c.r * s, c.g * s, c.b * s, c.a}; }

void setColor(const GlApi& gl, GLint location, Color c) { gl.Uniform4f(location, c.r, c.g, c.b, c.a); }
void setRgb(const GlApi& gl, GLint location, Color c) { gl.Uniform3f(location, c.r, c.g, c.b); }
void setVec3(const GlApi& gl, GLint location, Vec3 v) { gl.Uniform3f(location, v.x, v.y, v.z); }

// Brings the scene's settings into the range blobShadowOf needs: it divides by the fade height, so
// that stays above 0, and it expects a unit direction, so a zero one becomes straight down.
ShadowPlane shadowPlaneOf(const SceneLighting& lighting) {
    return {lighting.shadowPlane, std::clamp(lighting.shadowStrength, 0.0f, 1.0f),
            std::max(lighting.shadowFadeHeight, 0.01f), unit(lighting.lightDirection, {0, -1, 0})};
}

// Attributes `first` and on of the bound array buffer, vec4s of one instance each.
void instanceAttributes(const GlApi& gl, GLuint first, GLuint count, GLsizei stride) {
    // The bound vertex array records these settings together with the bound buffer, so both must
    // be bound before the call. Each vec4 takes 16 bytes, which puts the second attribute at
    // offset 16; divisor 1 advances it once per instance, not per vertex.
    for (GLuint a = 0; a < count; ++a) {
        gl.EnableVertexAttribArray(first + a);
        gl.VertexAttribPointer(first + a, 4, GL_FLOAT, GL_FALSE, stride,
                               reinterpret_cast<const void*>(uintptr_t(a * 16)));
        gl.VertexAttribDivisor(first + a, 1);
    }
}

// Draws over the frame by the source's alpha.
void enableAlphaBlend(const GlApi& gl) {
    gl.Enable(GL_BLEND);
    // Alpha has its own factors so that an opaque frame stays opaque: source alpha 0.5 over 1
    // gives 0.5 + 1 * 0.5 = 1, where the colour factors would give 0.75.
    gl.BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}

// Appends the four corners of `quad` in the order the shared quad indices
// expect: bottom left, bottom right, top right, top left. `place` turns a
// corner's quad coordinates into its position.
template <class Vertices, class Place>
void appendQuad(Vertices& vertices, const Rect& quad, const Rect& texels, Color color, Place place) {
    // Converted once, as the four corners share the colour.
    uint8_t c[4] = {toByte(color.r), toByte(color.g), toByte(color.b), toByte(color.a)};
    auto corner = [&](float x, float y, float u, float v) {
        Vec3 p = place(x, y);
        vertices.push_back({p.x, p.y, p.z, u, v, {c[0], c[1], c[2], c[3]}});
    };
    corner(quad.x, quad.y, texels.x, texels.y);
    corner(quad.xMax(), quad.y, texels.xMax(), texels.y);
    corner(quad.xMax(), quad.yMax(), texels.xMax(), texels.yMax());
    corner(quad.x, quad.yMax(), texels.x, texels.yMax());
}

}  // namespace

// The GL context must be current from here on, since createBuffers() makes GL objects straight
// away.
GlRenderer::GlRenderer(const GlApi& gl, ShaderDialect dialect)
    : gl_(gl),
      meshProgram_(gl, dialect, kMeshShader),
      receivingMeshProgram_(gl, dialect, kReceivingMeshShader),
      shadowProgram_(gl, dialect, kShadowShader),
      gradientProgram_(gl, dialect, kGradientShader),
      particleProgram_(gl, dialect, kParticleShader),
      uiProgram_(gl, dialect, kUiShader),
      textures_(gl),
      canvas_(atlas_) {
    createBuffers();
}

// These locations are looked up once because setLight may change the values between one batch and
// the next.
GlRenderer::MeshProgram::MeshProgram(const ShaderProgram& p)
    : program(p),
      fillMiddle(p.uniform("uFillMiddle")),
      fillSlope(p.uniform("uFillSlope")),
      sunColor(p.uniform("uSunColor")) {}

// Needs the context still current, as the deletes are GL calls.
GlRenderer::~GlRenderer() {
    meshes_.clear();
    GLuint buffers[] = {particleBuffer_, shadowBuffer_, uiBuffer_, uiIndices_};
    gl_.DeleteBuffers(4, buffers);
    GLuint arrays[] = {emptyVao_, particleVao_, shadowVao_, uiVao_};
    gl_.DeleteVertexArrays(4, arrays);
    gl_.DeleteTextures(1, &atlasTexture_);
    gl_.DeleteTextures(1, &shadowMask_);
    gl_.DeleteFramebuffers(1, &shadowFramebuffer_);
}

// Each vertex array is set up once with its layout and buffer, so a draw only binds it and refills
// the buffer. Refilling keeps the buffer's name, which keeps the recorded layout valid.
void GlRenderer::createBuffers() {
    // Has no attributes, but a core context refuses to draw without a vertex array bound; the
    // background uses it.
    gl_.GenVertexArrays(1, &emptyVao_);

    gl_.GenVertexArrays(1, &particleVao_);
    gl_.GenBuffers(1, &particleBuffer_);
    gl_.BindVertexArray(particleVao_);
    gl_.BindBuffer(GL_ARRAY_BUFFER, particleBuffer_);
    instanceAttributes(gl_, 0, 2, sizeof(ParticleInstance));

    gl_.GenVertexArrays(1, &shadowVao_);
    gl_.GenBuffers(1, &shadowBuffer_);
    gl_.BindVertexArray(shadowVao_);
    gl_.BindBuffer(GL_ARRAY_BUFFER, shadowBuffer_);
    instanceAttributes(gl_, 0, 2, sizeof(ShadowInstance));

    gl_.GenVertexArrays(1, &uiVao_);
    gl_.GenBuffers(1, &uiBuffer_);
    gl_.GenBuffers(1, &uiIndices_);
    gl_.BindVertexArray(uiVao_);
    gl_.BindBuffer(GL_ARRAY_BUFFER, uiBuffer_);
    // The index buffer binding is part of the vertex array, so it has to be made while uiVao_ is
    // bound.
    gl_.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, uiIndices_);
    gl_.EnableVertexAttribArray(0);
    // A UiVertex is read as three floats of position at byte 0, two of texels at 12 and four
    // colour bytes at 20, which GL normalises so that 255 arrives as 1. Changing the struct means
    // changing these offsets.
    gl_.VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(UiVertex), reinterpret_cast<const void*>(0));
    gl_.EnableVertexAttribArray(1);
    gl_.VertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex), reinterpret_cast<const void*>(12));
    gl_.EnableVertexAttribArray(2);
    gl_.VertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(UiVertex), reinterpret_cast<const void*>(20));
    // Unbound so that later attribute or index buffer calls do not alter uiVao_.
    gl_.BindVertexArray(0);
    InstancedMesh::useConstantWhite(gl_);

    gl_.GenTextures(1, &atlasTexture_);
    gl_.BindTexture(GL_TEXTURE_2D, atlasTexture_);
    sampleLinearClamped(gl_);

    // The mask gets its storage in ensureShadowMask(), once the screen size is known.
    gl_.GenTextures(1, &shadowMask_);
    gl_.BindTexture(GL_TEXTURE_2D, shadowMask_);
    sampleLinearClamped(gl_);
    gl_.GenFramebuffers(1, &shadowFramebuffer_);
}

// Keyed by the mesh's address: the GL side is built at the first draw and reused by later ones.
InstancedMesh& GlRenderer::instancedMeshFor(const std::shared_ptr<const Mesh>& mesh) {
    auto& slot = meshes_[mesh.get()];
    if (!slot) slot = std::make_unique<InstancedMesh>(gl_, mesh);
    return *slot;
}

void GlRenderer::render() {
    stats_ = RenderStats();
    auto started = std::chrono::steady_clock::now();
    Vec2 screen = Screen::size();
    View view = View::current();
    ViewProjection vp(view, screen);
    const SceneLighting& lighting = SceneLighting::current();

    Frustum frustum(vp.matrix());
    ViewDetail detail{vp.position(), vp.forward(), vp.tanHalfHeight()};
    ShadowPlane shadows = shadowPlaneOf(lighting);
    batches_.collect(&frustum, &detail, shadows.strength > 0 ? &shadows : nullptr);
    scan_.scan();
    collectParticles();
    // Taken before any layout, so that a restart during the first attempt shows as a difference.
    uint32_t generation = atlas_.generation();
    // Two attempts at most, so text that keeps restarting the atlas cannot hold up the frame.
    for (int attempt = 0; attempt < 2; ++attempt) {
        // Everything an attempt appends to or counts is reset, or a second attempt would double
        // it.
        worldText_.clear();
        uiList_.clear();
        overlayList_.clear();
        stats_.worldTextGlyphs = 0;
        collectWorldText(vp);
        canvas_.collect(scan_.rootCanvases, uiList_, overlayList_);
        // A restart of the atlas midway leaves earlier glyphs pointing at forgotten places: lay out again.
        if (atlas_.generation() == generation) break;
        generation = atlas_.generation();
    }
    // Measures the gathering only, before the atlas upload and the draws.
    stats_.collectSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    // Must follow the last layout, or glyphs added by it would be missing from the texture.
    syncAtlasTexture();

    // Comes before the screen is bound, because it switches to the mask's own framebuffer and
    // viewport.
    shadowsDrawn_ = drawShadowMask(vp, screen);
    gl_.BindFramebuffer(GL_FRAMEBUFFER, 0);
    gl_.Viewport(0, 0, GLsizei(screen.x), GLsizei(screen.y));
    // Clearing depth obeys the depth mask, so writes must be on for the clear below to work.
    gl_.DepthMask(GL_TRUE);
    gl_.ClearColor(view.backgroundColor.r, view.backgroundColor.g, view.backgroundColor.b, 1);
    gl_.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    // Drawn first to cover the screen, and its colours then feed the mesh uniforms.
    Sky sky = drawBackground(view);
    setMeshUniforms(plainMesh_, vp, sky, lighting, screen);
    if (shadowsDrawn_) setMeshUniforms(receivingMesh_, vp, sky, lighting, screen);
    // Setting the uniforms changed the program in use, so the first batch must bind its own again.
    usedMeshProgram_ = nullptr;
    drawMeshes();
    drawBlended();
    drawParticles(vp, particles_, false);
    drawWorldText(vp);
    drawUi(uiList_, screen);
    // After the canvases to lie over them, and before the overlays, which stay on top of
    // everything.
    drawParticles(vp, overCanvasParticles_, true);
    drawUi(overlayList_, screen);
    stats_.uiQuads = uiList_.quads().size() + overlayList_.quads().size();
    stats_.particles = particles_.size() + overCanvasParticles_.size();
    gl_.BindVertexArray(0);
}

// Returns the colours of the last background, as each is drawn over the one before without
// blending. With none, the view's clear colour serves as both top and middle.
GlRenderer::Sky GlRenderer::drawBackground(const View& view) {
    const auto& backgrounds = batches_.backgrounds();
    if (backgrounds.empty()) return {view.backgroundColor, view.backgroundColor};
    // With the depth test off GL writes no depth either, so the background cannot hide a mesh.
    gl_.Disable(GL_DEPTH_TEST);
    gl_.Disable(GL_BLEND);
    gl_.Disable(GL_CULL_FACE);
    gradientProgram_.use();
    gl_.BindVertexArray(emptyVao_);
    GLint top = gradientProgram_.uniform("uColorTop"), mid = gradientProgram_.uniform("uColorMid");
    for (const auto& material : backgrounds) {
        setColor(gl_, top, material->getColor("_ColorTop"));
        setColor(gl_, mid, material->getColor("_ColorMid"));
        gl_.DrawArrays(GL_TRIANGLES, 0, 3);
        ++stats_.drawCalls;
    }
    const auto& last = *backgrounds.back();
    return {last.getColor("_ColorTop"), last.getColor("_ColorMid")};
}

// A mesh program's uniforms for the frame, shared by the opaque and the blended pass.
void GlRenderer::setMeshUniforms(MeshProgram& mesh, const ViewProjection& vp, Sky sky, const SceneLighting& lighting,
                                 Vec2 screen) {
    const ShaderProgram& program = mesh.program;
    program.use();
    gl_.UniformMatrix4fv(program.uniform("uViewProjection"), 1, GL_FALSE, vp.matrix().m);
    // A tint of 0 keeps the scene's own sky fill; 1 takes the top colour of the background.
    Color skyFill = mix(lighting.skyFill, sky.top, std::clamp(lighting.skyTint, 0.0f, 1.0f));
    // The two fills are stored as a middle and a slope, so that middle - slope is the ground and
    // middle + slope the sky. Ground 0.2 and sky 0.6 give middle 0.4 and slope 0.2.
    light_.fillMiddle = mix(lighting.groundFill, skyFill, 0.5f);
    light_.fillSlope = {(skyFill.r - lighting.groundFill.r) * 0.5f, (skyFill.g - lighting.groundFill.g) * 0.5f,
                        (skyFill.b - lighting.groundFill.b) * 0.5f, 1};
    light_.sun = scaled(lighting.lightColor, lighting.lightIntensity);
    // The scene gives the way the light travels; negated, it points to the sun. A zero direction
    // puts the sun straight overhead.
    setVec3(gl_, program.uniform("uToSun"), unit(lighting.lightDirection, {0, -1, 0}) * -1);
    // Matches neither lit nor unlit, so setLight sends this frame's colours even if the state was
    // the same last frame.
    mesh.lit = -1;
    setLight(mesh, true);
    setRgb(gl_, program.uniform("uSkyTop"), sky.top);
    setRgb(gl_, program.uniform("uSkyMid"), sky.mid);
    gl_.Uniform2f(program.uniform("uScreenSize"), std::max(screen.x, 1.0f), std::max(screen.y, 1.0f));
    gl_.Uniform1f(program.uniform("uShadowPlane"), lighting.shadowPlane);
    // Sent as the part a full shadow takes away: 1 - 0.10 = 0.90 of red but only 1 - 0.22 = 0.78
    // of blue.
    setRgb(gl_, program.uniform("uShadowShade"), {1 - kShadowColor.r, 1 - kShadowColor.g, 1 - kShadowColor.b, 1});
    gl_.Uniform1i(program.uniform("uShadowMask"), 1);
    gl_.ActiveTexture(GL_TEXTURE1);
    gl_.BindTexture(GL_TEXTURE_2D, shadowMask_);
    // Unit 0 is made active again because later texture binds act on the active unit and would
    // otherwise replace the mask on unit 1.
    gl_.ActiveTexture(GL_TEXTURE0);
    // No fog: a range that no distance reaches.
    bool fog = lighting.fogEnd > lighting.fogStart;
    gl_.Uniform2f(program.uniform("uFogRange"), fog ? lighting.fogStart : 1e30f, fog ? lighting.fogEnd : 2e30f);
}

// Unlit: a fill of 1 and no sun, so the colour stays as it is. The program must be in use.
void GlRenderer::setLight(MeshProgram& mesh, bool lit) {
    // Uniform values belong to a program, so each mesh program remembers its own state and
    // repeated batches send nothing.
    if (mesh.lit == int(lit)) return;
    mesh.lit = int(lit);
    setRgb(gl_, mesh.fillMiddle, lit ? light_.fillMiddle : Color{1, 1, 1, 1});
    setRgb(gl_, mesh.fillSlope, lit ? light_.fillSlope : Color{0, 0, 0, 1});
    setRgb(gl_, mesh.sunColor, lit ? light_.sun : Color{0, 0, 0, 1});
}

void GlRenderer::useMeshProgramFor(const MeshBatch& batch) {
    // The receiving program may be chosen only when the mask was drawn, as its uniforms are set
    // only in such frames.
    MeshProgram& mesh = shadowsDrawn_ && batch.receivesShadow ? receivingMesh_ : plainMesh_;
    if (usedMeshProgram_ != &mesh) mesh.program.use();
    usedMeshProgram_ = &mesh;
    setLight(mesh, batch.material->lit);
}

void GlRenderer::drawMeshes() {
    stats_.culledInstances = batches_.culledCount();
    if (batches_.batches().empty()) return;
    gl_.Enable(GL_DEPTH_TEST);
    gl_.DepthFunc(GL_LESS);
    gl_.DepthMask(GL_TRUE);
    gl_.Disable(GL_BLEND);
    gl_.Enable(GL_CULL_FACE);
    gl_.CullFace(GL_BACK);
    // Front faces are clockwise here, the opposite of GL's default.
    gl_.FrontFace(GL_CW);
    for (const MeshBatch& batch : batches_.batches()) {
        useMeshProgramFor(batch);
        stats_.drawCalls += instancedMeshFor(batch.mesh).draw(batch.instances);
        ++stats_.meshBatches;
        stats_.meshInstances += batch.instances.size();
    }
    // Particles, text and interface quads do not set culling themselves, so it must be off for
    // them.
    gl_.Disable(GL_CULL_FACE);
}

// Gives the mask new storage only when its size changes. The completeness result is remembered
// too, so a size the driver rejects is not tried again every frame. New storage leaves the mask's
// framebuffer bound.
bool GlRenderer::ensureShadowMask(int width, int height) {
    if (width == shadowMaskWidth_ && height == shadowMaskHeight_) return shadowMaskComplete_;
    shadowMaskWidth_ = width;
    shadowMaskHeight_ = height;
    gl_.BindTexture(GL_TEXTURE_2D, shadowMask_);
    gl_.TexImage2D(GL_TEXTURE_2D, 0, GL_R8, width, height, 0, GL_RED, GL_UNSIGNED_BYTE, nullptr);
    gl_.BindFramebuffer(GL_FRAMEBUFFER, shadowFramebuffer_);
    gl_.FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, shadowMask_, 0);
    shadowMaskComplete_ = gl_.CheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    return shadowMaskComplete_;
}

// Returns whether the mask can be sampled this frame; false makes every batch use the plain
// program.
bool GlRenderer::drawShadowMask(const ViewProjection& vp, Vec2 screen) {
    const auto& shadows = batches_.shadows();
    stats_.shadows = shadows.size();
    if (shadows.empty()) return false;
    // Rounded up so the mask covers the last pixels: 1081 / 4 = 270.25 gives 271. At least 1, as a
    // texture without area cannot be rendered to.
    int width = std::max(1, int(std::ceil(screen.x / kShadowMaskDivisor)));
    int height = std::max(1, int(std::ceil(screen.y / kShadowMaskDivisor)));
    if (!ensureShadowMask(width, height)) return false;
    gl_.BindFramebuffer(GL_FRAMEBUFFER, shadowFramebuffer_);
    gl_.Viewport(0, 0, width, height);
    gl_.ClearColor(0, 0, 0, 0);
    gl_.Clear(GL_COLOR_BUFFER_BIT);
    gl_.Disable(GL_DEPTH_TEST);
    gl_.Disable(GL_CULL_FACE);
    gl_.Enable(GL_BLEND);
    // Overlapping shadows keep the darker value instead of adding up: 0.3 over 0.5 stays 0.5, not
    // 0.8.
    gl_.BlendEquation(GL_MAX);
    shadowProgram_.use();
    gl_.UniformMatrix4fv(shadowProgram_.uniform("uViewProjection"), 1, GL_FALSE, vp.matrix().m);
    gl_.BindVertexArray(shadowVao_);
    gl_.BindBuffer(GL_ARRAY_BUFFER, shadowBuffer_);
    gl_.BufferData(GL_ARRAY_BUFFER, GLsizeiptr(shadows.size() * sizeof(ShadowInstance)), shadows.data(),
                   GL_STREAM_DRAW);
    // One strip of four vertices per shadow; the instance attributes supply the ellipse.
    gl_.DrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, GLsizei(shadows.size()));
    ++stats_.drawCalls;
    // enableAlphaBlend sets factors but not the equation, so the usual sum must be restored here.
    gl_.BlendEquation(GL_FUNC_ADD);
    return true;
}

// Back to front, each run of neighbours with the same mesh and material in one draw.
void GlRenderer::drawBlended() {
    const auto& blended = batches_.blended();
    stats_.blendedInstances = blended.size();
    if (blended.empty()) return;
    gl_.Enable(GL_DEPTH_TEST);
    gl_.DepthFunc(GL_LESS);
    // Tested but not written: opaque meshes hide these instances, while the instances never cut
    // into each other.
    gl_.DepthMask(GL_FALSE);
    enableAlphaBlend(gl_);
    gl_.Enable(GL_CULL_FACE);
    gl_.CullFace(GL_BACK);
    gl_.FrontFace(GL_CW);
    for (size_t first = 0; first < blended.size();) {
        const MeshBatch* batch = blended[first].batch;
        blendedRun_.clear();
        size_t end = first;
        // Only neighbours are joined, since joining across another batch would break the depth
        // order: runs A A B A take three draws.
        for (; end < blended.size() && blended[end].batch == batch; ++end)
            blendedRun_.push_back(*blended[end].instance);
        useMeshProgramFor(*batch);
        stats_.drawCalls += instancedMeshFor(batch->mesh).draw(blendedRun_);
        first = end;
    }
    gl_.Disable(GL_CULL_FACE);
    gl_.DepthMask(GL_TRUE);
}

void GlRenderer::collectParticles() {
    particles_.clear();
    overCanvasParticles_.clear();
    for (const ParticleEffect* effect : ParticleEffect::all()) {
        if (!effect->isActiveAndEnabled()) continue;
        // Each effect goes whole into one of the two lists, which render() draws at different
        // points of the frame.
        auto& list = effect->drawOverCanvas ? overCanvasParticles_ : particles_;
        for (const Particle& p : effect->particles())
            list.push_back(
                {{p.position.x, p.position.y, p.position.z, p.size}, {p.color.r, p.color.g, p.color.b, p.color.a}});
    }
}

void GlRenderer::drawParticles(const ViewProjection& vp, const std::vector<ParticleInstance>& particles,
                               bool overCanvas) {
    if (particles.empty()) return;
    // Over the canvases depth is ignored, so no mesh hides these particles; the others are hidden
    // by nearer meshes.
    if (overCanvas) gl_.Disable(GL_DEPTH_TEST);
    else gl_.Enable(GL_DEPTH_TEST);
    gl_.DepthMask(GL_FALSE);
    enableAlphaBlend(gl_);
    particleProgram_.use();
    gl_.UniformMatrix4fv(particleProgram_.uniform("uViewProjection"), 1, GL_FALSE, vp.matrix().m);
    gl_.Uniform3f(particleProgram_.uniform("uRight"), vp.right().x, vp.right().y, vp.right().z);
    gl_.Uniform3f(particleProgram_.uniform("uUp"), vp.up().x, vp.up().y, vp.up().z);
    gl_.BindVertexArray(particleVao_);
    gl_.BindBuffer(GL_ARRAY_BUFFER, particleBuffer_);
    // Both particle lists go through this one buffer. Each upload replaces the whole store, and GL
    // keeps the old contents for a draw already issued.
    gl_.BufferData(GL_ARRAY_BUFFER, GLsizeiptr(particles.size() * sizeof(ParticleInstance)), particles.data(),
                   GL_STREAM_DRAW);
    gl_.DrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, GLsizei(particles.size()));
    ++stats_.drawCalls;
    gl_.DepthMask(GL_TRUE);
}

void GlRenderer::collectWorldText(const ViewProjection& vp) {
    for (RichTextLabel* label : scan_.worldLabels)
        if (!label->text.empty()) collectWorldLabel(*label, vp);
}

// Lays the label out in pixels at a raster size from the fixed steps, then scales the quads back
// to world units, so its size in the world does not depend on the step chosen. Labels that cannot
// be seen return before the layout and put no glyphs in the atlas.
void GlRenderer::collectWorldLabel(const RichTextLabel& label, const ViewProjection& vp) {
    auto font = FontLibrary::get().font(label.font);
    if (!font) return;
    const Transform& t = label.transform();
    Vec3 at = t.position();
    float depth = vp.depthOf(at);
    if (depth <= vp.view().nearPlane) return;
    // A sign is read from the side its +z looks away from.
    if (!label.faceCamera && dot(at - vp.position(), t.forward()) <= 0) return;
    float fade = label.nearFade.at((at - vp.position()).length());
    if (fade <= 0) return;
    // The height of one em in world units; a mirrored scale counts by its size.
    float em = label.fontSize * std::abs(t.lossyScale().y);
    // Written this way round to reject NaN too. Past it fontSize is above 0, so the division by it
    // below holds.
    if (!(em > 0)) return;
    // The camera-facing quad would cut into a surface the label is set on: draw it a little in front.
    if (label.faceCamera) at -= vp.forward() * std::min(em * kWorldLabelLift, depth * 0.5f);
    // With fontSize 2 and scale 0.5 the em is 1; at 40 pixels per unit it is 40 high on screen and
    // rasters at 45. That is 22.5 pixels per font unit, and each pixel then spans 1/45 of a world
    // unit.
    float raster = worldRasterSize(em * vp.pixelsPerUnit(depth));
    float pixelsPerFontUnit = raster / label.fontSize;
    auto runs = parseRichText(label.text, TextRun{"", label.fontSize, label.color, false});
    // Each run is scaled by the same factor, so runs of different sizes keep their proportions.
    for (auto& run : runs) run.pixelSize *= pixelsPerFontUnit;
    LaidOutText laid = layoutText(runs, *font, atlas_, TextBox{{0, 0, 0, 0}, label.alignment, false});
    float unitsPerPixel = em / raster;
    // A label that does not face the camera is spread along its own axes and so turns with its
    // object.
    Vec3 right = (label.faceCamera ? vp.right() : t.right()) * unitsPerPixel;
    Vec3 up = (label.faceCamera ? vp.up() : t.up()) * unitsPerPixel;
    auto place = [&](float x, float y) { return at + right * x + up * y; };
    for (const PlacedGlyph& g : laid.glyphs)
        appendQuad(worldText_, g.quad, g.texels, {g.color.r, g.color.g, g.color.b, g.color.a * fade}, place);
    stats_.worldTextGlyphs += laid.glyphs.size();
}

// Taking the dirty rows also resets them, so they must be uploaded now.
void GlRenderer::syncAtlasTexture() {
    auto dirty = atlas_.takeDirtyRows();
    // A change of height needs new storage, and a new generation means old contents no longer
    // count; either way the full upload covers the dirty rows as well.
    bool reallocate = atlasTextureHeight_ != atlas_.height() || atlasTextureGeneration_ != atlas_.generation();
    if (!dirty && !reallocate) return;
    gl_.BindTexture(GL_TEXTURE_2D, atlasTexture_);
    // Rows are one byte per pixel, and GL's default of 4 would misread widths that are not a
    // multiple of 4.
    gl_.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    if (reallocate) {
        gl_.TexImage2D(GL_TEXTURE_2D, 0, GL_R8, atlas_.width(), atlas_.height(), 0, GL_RED, GL_UNSIGNED_BYTE,
                       atlas_.pixels().data());
        atlasTextureHeight_ = atlas_.height();
        atlasTextureGeneration_ = atlas_.generation();
        return;
    }
    // Reached only with dirty rows present. Rows 10 to 14 of an atlas 512 wide upload 4 rows,
    // starting at byte 10 * 512 = 5120.
    gl_.TexSubImage2D(GL_TEXTURE_2D, 0, 0, dirty->begin, atlas_.width(), dirty->end - dirty->begin, GL_RED,
                      GL_UNSIGNED_BYTE, atlas_.pixels().data() + size_t(dirty->begin) * size_t(atlas_.width()));
}

// Grows to at least double, so a slowly rising quad count seldom rebuilds the indices: 101 quads
// against room for 100 makes room for 200.
void GlRenderer::ensureQuadIndices(size_t quads) {
    if (quads <= uiIndexQuads_) return;
    size_t capacity = std::max<size_t>(quads, uiIndexQuads_ * 2);
    std::vector<uint32_t> indices;
    indices.reserve(capacity * 6);
    // Two triangles per quad over its four corners: quad 2 gives 8, 9, 10 and 8, 10, 11.
    for (uint32_t q = 0; q < capacity; ++q)
        for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) indices.push_back(q * 4 + i);
    // Bound first, or the index buffer would attach to whichever vertex array was in use.
    gl_.BindVertexArray(uiVao_);
    gl_.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, uiIndices_);
    gl_.BufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * sizeof(uint32_t)), indices.data(),
                   GL_STATIC_DRAW);
    uiIndexQuads_ = capacity;
}

// `vertices` holds whole quads of four, as appendQuad makes them. World text and interface share
// this path and differ only in the transform and the depth state set by the caller.
void GlRenderer::drawUiVertices(const std::vector<UiVertex>& vertices, GLuint texture, const Mat4& transform) {
    size_t quads = vertices.size() / 4;
    ensureQuadIndices(quads);
    uiProgram_.use();
    gl_.UniformMatrix4fv(uiProgram_.uniform("uTransform"), 1, GL_FALSE, transform.m);
    gl_.Uniform1i(uiProgram_.uniform("uTexture"), 0);
    // The atlas has a single channel, so the shader must be told to read it as coverage and not as
    // a colour.
    gl_.Uniform1i(uiProgram_.uniform("uCoverage"), texture == atlasTexture_ ? 1 : 0);
    gl_.ActiveTexture(GL_TEXTURE0);
    gl_.BindTexture(GL_TEXTURE_2D, texture);
    gl_.BindVertexArray(uiVao_);
    gl_.BindBuffer(GL_ARRAY_BUFFER, uiBuffer_);
    gl_.BufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices.size() * sizeof(UiVertex)), vertices.data(), GL_STREAM_DRAW);
    gl_.DrawElements(GL_TRIANGLES, GLsizei(quads * 6), GL_UNSIGNED_INT, nullptr);
    ++stats_.drawCalls;
}

void GlRenderer::drawWorldText(const ViewProjection& vp) {
    if (worldText_.empty()) return;
    gl_.Enable(GL_DEPTH_TEST);
    // Letters are hidden by nearer meshes but write no depth, so the empty parts of a glyph's quad
    // do not block what is drawn later.
    gl_.DepthMask(GL_FALSE);
    enableAlphaBlend(gl_);
    drawUiVertices(worldText_, atlasTexture_, vp.matrix());
    gl_.DepthMask(GL_TRUE);
}

void GlRenderer::drawUi(const UiDrawList& list, Vec2 screen) {
    if (list.draws().empty()) return;
    gl_.Disable(GL_DEPTH_TEST);
    enableAlphaBlend(gl_);
    Mat4 projection = screenProjection(screen);
    const auto& quads = list.quads();
    // Draws keep the list's order, since with no depth test order alone decides what lies on top.
    for (const UiDrawList::Draw& draw : list.draws()) {
        uiVertices_.clear();
        for (size_t i = draw.firstQuad; i < draw.firstQuad + draw.quadCount; ++i) {
            const UiQuad& q = quads[i];
            appendQuad(uiVertices_, q.screen, q.texels, q.color, [](float x, float y) { return Vec3{x, y, 0}; });
        }
        GLuint texture = draw.texture.glyphAtlas ? atlasTexture_ : textures_.textureFor(draw.texture.texture);
        drawUiVertices(uiVertices_, texture, projection);
    }
    gl_.Enable(GL_DEPTH_TEST);
}

// Reads the framebuffer that is bound, which after render() is the screen, so call it before the
// frame is presented.
FrameImage GlRenderer::readFrame() const {
    Vec2 screen = Screen::size();
    int w = int(screen.x), h = int(screen.y);
    std::vector<uint8_t> pixels(size_t(w) * size_t(h) * 4);
    gl_.PixelStorei(GL_PACK_ALIGNMENT, 1);
    gl_.ReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    return FrameImage(w, h, std::move(pixels));
}

}  // namespace quiver
