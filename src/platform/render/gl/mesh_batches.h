#pragma once
// The meshes of a frame, grouped for instanced drawing: one batch per mesh
// and drawn material (by pointer), holding each renderer's world transform
// and colour. Renderers that share a material asset share a batch; a renderer
// tinted on its own draws in a batch of its own material instance.
//
// collect() walks every live renderer that is active and enabled and has a
// mesh and a material in slot 0 (meshes have one index list, so further slots
// are not drawn). A renderer whose material's shader is "Gradient" is not a
// mesh in the scene but the screen's background: it is listed apart, with
// its material, and drawn first over the whole screen.
//
// Opaque and blended. A renderer whose material is blended (Material::blended)
// or whose mesh is translucent (Mesh::translucent) batches apart from the
// opaque ones: batches() are the opaque batches, blended() lists each blended
// renderer on its own, farthest first (by depth along the view, with a view's
// detail given), for drawing back to front. With the view's detail given, a
// blended renderer's alpha is scaled by its material's near fade at the
// distance from the eye to the middle of its mesh's bounding box
// (Material::nearFade); one faded out wholly is left out.
//
// With a view frustum given, a renderer whose mesh's bounding sphere lies
// wholly outside it is left out: it could not cover a pixel. With the view's
// detail given, a mesh with coarser levels is drawn at the level its bounding
// sphere's size on the screen calls for (Mesh::levelFor); each level batches
// apart, and each opaque batch lists its instances nearest first, so the depth
// test spares the shading of what they hide.
//
// Shadows. With a shadow plane given, an opaque batch receives shadows when
// one of its renderers lies at the plane: its mesh's bounding box tops out
// within kReceiveBand of it (the ground, and what is laid on it). When any
// does, every opaque renderer in view whose material castsShadow adds its blob
// shadow (blobShadowOf, from its finest mesh's bounding box) to shadows();
// shadows outside the frustum, or too small on the screen to see (below
// kShadowDetail of the view's height), are left out. Without a receiver there
// is nothing for a shadow to fall on, and none are made.
//
// The colour is the material's "_Color", or white when the material does not
// set it. Batches keep their storage from frame to frame; a batch with no
// renderers left is dropped.

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/core/math.h"
#include "platform/render/gl/blob_shadow.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"

namespace quiver {

class Drawable;

// The six planes of a view's clip volume, each as (normal, offset) with the
// inside where dot(normal, p) + offset >= 0.
class Frustum {
public:
    explicit Frustum(const Mat4& viewProjection);
    bool outside(Vec3 centre, float radius) const;

private:
    float planes_[6][4];
};

// How much of the view's height a sphere covers, to pick a mesh's level of detail.
struct ViewDetail {
    Vec3 eye;
    Vec3 forward;
    float tanHalfHeight = 0.577f;  // of the vertical field of view

    float depthOf(Vec3 p) const { return dot(p - eye, forward); }
    // A sphere around the eye or behind it counts as filling the view.
    float heightFraction(Vec3 centre, float radius) const { return heightFractionAt(depthOf(centre), radius); }
    // The same for a sphere whose centre's depthOf is known.
    float heightFractionAt(float depth, float radius) const {
        return depth <= radius ? 1.0f : radius / (depth * tanHalfHeight);
    }
};

constexpr float kShadowDetail = 0.003f;
constexpr float kReceiveBand = 0.1f;

// One line each, so that writing an instance touches one line.
struct alignas(64) InstanceData {
    float modelRows[12];  // the first three rows of the world matrix
    float color[4];
};
static_assert(sizeof(InstanceData) == 64, "the instance attributes' stride");

struct MeshBatch {
    std::shared_ptr<const Mesh> mesh;
    std::shared_ptr<Material> material;
    std::vector<InstanceData> instances;
    bool receivesShadow = false;
    // The places, in the order the renderers were gathered, of the instances nearest first, last frame.
    std::vector<uint32_t> nearFirst;

    // The gather's own bookkeeping. With a view's detail, the instance gathered k-th is written straight to
    // placeOf[k], its place in last frame's nearest-first order (the inverse of nearFirst), and its depth along
    // the view to depths[k] (in the order gathered, so that the gather writes only the instance out of order):
    // while the order holds, nothing is moved after the gather.
    std::vector<uint32_t> placeOf;
    std::vector<float> depths;
    uint32_t gathered = 0;  // renderers gathered into the batch this frame
};

// One blended renderer: its instance in its batch, and its depth along the view.
struct BlendedInstance {
    const MeshBatch* batch;
    const InstanceData* instance;
    float depth;
};

class MeshBatches {
public:
    void collect(const Frustum* frustum = nullptr, const ViewDetail* detail = nullptr,
                 const ShadowPlane* shadows = nullptr);

    // The opaque batches.
    const std::vector<MeshBatch>& batches() const { return opaque_.batches; }
    // The blended renderers, farthest first.
    const std::vector<BlendedInstance>& blended() const { return blended_; }
    const std::vector<ShadowInstance>& shadows() const { return shadows_; }
    // Materials of the background renderers, in renderer order.
    const std::vector<std::shared_ptr<Material>>& backgrounds() const { return backgrounds_; }
    // Opaque instances.
    size_t instanceCount() const;
    // Renderers left out of the last collect() by the frustum.
    size_t culledCount() const { return culled_; }

private:
    struct Key {
        const Mesh* mesh;
        const Material* material;
        friend bool operator==(const Key&, const Key&) = default;
    };
    struct KeyHash {
        size_t operator()(const Key& k) const {
            return std::hash<const void*>()(k.mesh) * 31 + std::hash<const void*>()(k.material);
        }
    };
    struct Shape {
        std::shared_ptr<const Mesh> mesh;  // held so its address is not reused while cached
        float radius = 0;
        MeshBox box;
    };
    struct BatchSet {
        std::vector<MeshBatch> batches;
        // Per batch, from its first renderer of the frame: the colour, and the shape of its finest mesh.
        std::vector<Color> colors;
        std::vector<const Shape*> finest;
        std::unordered_map<Key, size_t, KeyHash> index;
        void dropEmpty();
    };
    // The batch (its place in its set) of the renderer's mesh and material; the colour and shape of a batch are
    // set by its first renderer of the frame.
    size_t batchFor(const std::shared_ptr<const Mesh>& mesh, const std::shared_ptr<Material>& material, bool blended,
                    const Shape& finest);
    size_t findBatch(BatchSet& set, const std::shared_ptr<const Mesh>& mesh, const std::shared_ptr<Material>& material,
                     bool blended);
    // Where the batch's next instance goes, with its depth along the view when the batch is drawn nearest first.
    static InstanceData& nextSlot(MeshBatch& batch, bool nearFirst, float depth);
    // Empties the batches for a new frame, keeping each opaque batch's places when it is to be drawn nearest
    // first.
    void startFrame(bool nearFirst);
    void gather(Drawable& drawable, const Frustum* frustum, const ViewDetail* detail, const ShadowPlane* shadows);
    // Whether the material draws the screen's background; the answer is kept for the renderer's neighbours.
    bool isBackground(const Material* material);
    // Whether the renderer draws blended; the material's answer is kept for its neighbours.
    bool seeThrough(const Material* material, const Mesh& mesh);
    static float fadeOf(const Material& material, const InstanceData& placed, const Shape& shape,
                        const ViewDetail* detail);
    const Shape& shapeOf(const std::shared_ptr<const Mesh>& mesh);
    void collectShadows(const Frustum* frustum, const ViewDetail* detail, const ShadowPlane& plane);
    // Puts the batch's instances nearest first (the places it was gathered into hold last frame's order).
    void orderNearFirst(MeshBatch& batch);
    void listBlended(const ViewDetail* detail);

    BatchSet opaque_, blendedSet_;
    std::vector<BlendedInstance> blended_;
    std::vector<ShadowInstance> shadows_;
    std::vector<std::shared_ptr<Material>> backgrounds_;
    std::unordered_map<const Mesh*, Shape> shapes_;  // meshes do not change once made
    size_t culled_ = 0;
    // The near-first sort's scratch: (depth, gathered) keys; the instances in their new order, and the new place
    // of each instance gathered.
    std::vector<std::pair<float, uint32_t>> depthOrder_;
    std::vector<InstanceData> sorted_;
    std::vector<uint32_t> sortedPlaces_;
    bool anyReceiver_ = false;
    // Neighbouring renderers mostly share mesh and material: the last answers are kept.
    Key lastKey_{nullptr, nullptr};
    bool lastBlended_ = false;
    size_t lastBatch_ = 0;
    const Material* lastMaterial_ = nullptr;
    bool materialBlended_ = false;
    const Material* lastBackgroundCheck_ = nullptr;
    bool materialIsBackground_ = false;
    const Mesh* lastShapeMesh_ = nullptr;
    const Shape* lastShape_ = nullptr;
};

}  // namespace quiver
