#pragma once
// The frame renderer on GL ES 3.0 (or desktop 3.3 core). Needs the GL context
// current on the calling thread for its whole life.
//
// Each render() draws, in order:
//   1. shadows     when a mesh receives shadows (it lies at the shadow plane, see
//                  MeshBatches), a soft blob for each casting mesh in view, all in
//                  one instanced draw call, into the shadow mask: a texture of a
//                  quarter of the screen's size, each blob seen from the camera where
//                  it lies on the plane, overlapping ones keeping the darker;
// then into the viewport of Screen::size():
//   2. background  renderers whose material's shader is "Gradient": the whole
//                  screen from "_ColorTop" at the top to "_ColorMid" at the
//                  bottom; without one, the camera's background colour;
//   3. meshes      the opaque ones, instanced, one draw call per mesh and material
//                  (MeshBatches, InstancedMesh), the per-instance transforms and
//                  colours uploaded in one buffer per batch; lit by the scene's
//                  light (SceneLighting): smooth-shaded from the meshes' normals by
//                  the sun and a sky and ground fill, the receivers darkened by the
//                  shadow mask where they lie at the plane, fading with distance into
//                  the sky behind them;
//   4. blended     meshes of blended materials, farthest first, lit and fogged like
//                  the opaque ones and mixed in by their colour's alpha; depth
//                  tested, not written; one draw call per run of neighbours that
//                  share mesh and material;
//   5. particles   of every active effect not drawn over the canvas, as round dots
//                  facing the camera, one draw call;
//   6. world text  rich-text labels standing in the world: facing the camera, or
//                  lying in their own plane and left out when seen from behind
//                  (RichTextLabel::faceCamera). The font size is the em in world
//                  units (times the transform's scale), rasterised at the size it
//                  shows on screen; a camera-facing label is drawn 0.6 em nearer
//                  the camera so the surface it is set on does not cut it;
//   7. canvas      see CanvasCollector;
//   8. particles   of the active effects drawn over the canvas, without depth test;
//   9. overlays    the host's boxes (Overlays), over everything.
//
// Text shares one glyph atlas texture, refreshed once a frame after all text
// of the frame has been laid out.

#include <map>
#include <memory>
#include <vector>

#include "platform/engine/renderer.h"
#include "platform/render/gl/canvas_collector.h"
#include "platform/render/gl/frame_image.h"
#include "platform/render/gl/frame_scan.h"
#include "platform/render/gl/gl_api.h"
#include "platform/render/gl/instanced_mesh.h"
#include "platform/render/gl/mesh_batches.h"
#include "platform/render/gl/shader_program.h"
#include "platform/render/gl/texture_cache.h"
#include "platform/render/gl/ui_draw_list.h"
#include "platform/render/gl/view_projection.h"
#include "platform/render/scene_lighting.h"
#include "platform/text/glyph_atlas.h"

namespace quiver {

class RichTextLabel;

struct RenderStats {
    int drawCalls = 0;
    size_t meshBatches = 0;
    size_t meshInstances = 0;  // opaque
    size_t blendedInstances = 0;
    size_t culledInstances = 0;  // renderers outside the view, not drawn
    size_t shadows = 0;
    size_t particles = 0;  // over the canvas too
    size_t worldTextGlyphs = 0;
    size_t uiQuads = 0;
    // Wall time of the frame's own gathering (renderers, culling, instance
    // data, text layout), before any GL call.
    double collectSeconds = 0;
};

class GlRenderer : public Renderer {
public:
    // Throws GlError when a shader does not build.
    GlRenderer(const GlApi& gl, ShaderDialect dialect);
    ~GlRenderer() override;

    void render() override;

    // The frame drawn last, read back before it is presented.
    FrameImage readFrame() const;
    // Waits until the GPU has finished every command so far.
    void finish() const { gl_.Finish(); }
    const RenderStats& stats() const { return stats_; }
    const GlyphAtlas& glyphAtlas() const { return atlas_; }

private:
    struct UiVertex {
        float x, y, z;
        float u, v;
        uint8_t rgba[4];
    };
    struct ParticleInstance {
        float centreSize[4];
        float color[4];
    };

    // The background's two colours, for the fog and the sky fill.
    struct Sky {
        Color top, mid;
    };

    void createBuffers();
    InstancedMesh& instancedMeshFor(const std::shared_ptr<const Mesh>& mesh);
    void collectWorldText(const ViewProjection& vp);
    void collectWorldLabel(const RichTextLabel& label, const ViewProjection& vp);
    void collectParticles();
    void syncAtlasTexture();

    Sky drawBackground(const View& view);
    // A mesh program and where its light goes; `lit` is the light its uniforms hold, -1 before the frame sets it.
    struct MeshProgram {
        const ShaderProgram& program;
        GLint fillMiddle, fillSlope, sunColor;
        int lit = -1;
        explicit MeshProgram(const ShaderProgram& p);
    };
    // The frame's light: the fill at a level normal, its change towards straight up, the sun.
    struct Light {
        Color fillMiddle, fillSlope, sun;
    };

    void setMeshUniforms(MeshProgram& mesh, const ViewProjection& vp, Sky sky, const SceneLighting& lighting,
                         Vec2 screen);
    void setLight(MeshProgram& mesh, bool lit);
    // Uses the program the batch is drawn with and sets its material's uniforms.
    void useMeshProgramFor(const MeshBatch& batch);
    void drawMeshes();
    // True when the mask holds this frame's shadows.
    bool drawShadowMask(const ViewProjection& vp, Vec2 screen);
    bool ensureShadowMask(int width, int height);
    void drawBlended();
    void drawParticles(const ViewProjection& vp, const std::vector<ParticleInstance>& particles, bool overCanvas);
    void drawWorldText(const ViewProjection& vp);
    void drawUi(const UiDrawList& list, Vec2 screen);
    void drawUiVertices(const std::vector<UiVertex>& vertices, GLuint texture, const Mat4& transform);
    void ensureQuadIndices(size_t quads);

    const GlApi& gl_;
    ShaderProgram meshProgram_, receivingMeshProgram_, shadowProgram_, gradientProgram_, particleProgram_, uiProgram_;
    TextureCache textures_;
    GlyphAtlas atlas_;
    CanvasCollector canvas_;
    MeshBatches batches_;
    FrameScan scan_;
    UiDrawList uiList_, overlayList_;
    std::vector<UiVertex> worldText_;
    std::vector<UiVertex> uiVertices_;
    std::vector<ParticleInstance> particles_, overCanvasParticles_;
    std::vector<InstanceData> blendedRun_;
    std::map<const Mesh*, std::unique_ptr<InstancedMesh>> meshes_;
    GLuint emptyVao_ = 0;
    GLuint particleVao_ = 0, particleBuffer_ = 0;
    GLuint shadowVao_ = 0, shadowBuffer_ = 0;
    GLuint shadowMask_ = 0, shadowFramebuffer_ = 0;
    int shadowMaskWidth_ = 0, shadowMaskHeight_ = 0;
    bool shadowMaskComplete_ = false;
    bool shadowsDrawn_ = false;  // this frame, in the mask
    MeshProgram plainMesh_{meshProgram_}, receivingMesh_{receivingMeshProgram_};
    const MeshProgram* usedMeshProgram_ = nullptr;
    Light light_;
    GLuint uiVao_ = 0, uiBuffer_ = 0, uiIndices_ = 0;
    size_t uiIndexQuads_ = 0;
    GLuint atlasTexture_ = 0;
    int atlasTextureHeight_ = 0;
    uint32_t atlasTextureGeneration_ = 0;
    RenderStats stats_;
};

}  // namespace quiver
