#pragma once
// The opaque meshes of a frame, grouped for instanced drawing: one batch per
// mesh and drawn material (by pointer), holding each renderer's world
// transform and colour. Renderers that share a material asset share a batch;
// a renderer tinted on its own draws in a batch of its own material instance.
//
// collect() walks every live renderer that is active and enabled and has a
// mesh and a material in slot 0 (meshes have one index list, so further slots
// are not drawn). A renderer whose material's shader is "Gradient" is not a
// mesh in the scene but the screen's background: it is listed apart, with
// its material, and drawn first over the whole screen.
//
// With a view frustum given, a renderer whose mesh's bounding sphere lies
// wholly outside it is left out: it could not cover a pixel. With the view's
// detail given, a mesh with coarser levels is drawn at the level its bounding
// sphere's size on the screen calls for (Mesh::levelFor); each level batches
// apart, and each batch lists its instances nearest first, so the depth test
// spares the shading of what they hide.
//
// The colour is the material's "_Color", or white when the material does not
// set it. Batches keep their storage from frame to frame; a batch with no
// renderers left is dropped.

#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/core/math.h"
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

    // A sphere around the eye or behind it counts as filling the view.
    float heightFraction(Vec3 centre, float radius) const {
        float depth = dot(centre - eye, forward);
        return depth <= radius ? 1.0f : radius / (depth * tanHalfHeight);
    }
};

struct InstanceData {
    float modelRows[12];  // the first three rows of the world matrix
    float color[4];
};

struct MeshBatch {
    std::shared_ptr<const Mesh> mesh;
    std::shared_ptr<Material> material;
    std::vector<InstanceData> instances;
};

class MeshBatches {
public:
    void collect(const Frustum* frustum = nullptr, const ViewDetail* detail = nullptr);

    const std::vector<MeshBatch>& batches() const { return batches_; }
    // Materials of the background renderers, in renderer order.
    const std::vector<std::shared_ptr<Material>>& backgrounds() const { return backgrounds_; }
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

    MeshBatch& batchFor(const std::shared_ptr<const Mesh>& mesh, const std::shared_ptr<Material>& material);
    float radiusOf(const Mesh& mesh);
    void dropEmptyBatches();
    void sortNearFirst(const ViewDetail& detail);

    std::vector<MeshBatch> batches_;
    std::vector<Color> colors_;  // per batch, read once a frame
    std::unordered_map<Key, size_t, KeyHash> index_;
    std::vector<std::shared_ptr<Material>> backgrounds_;
    std::unordered_map<const Mesh*, float> radii_;  // meshes do not change once made
    size_t culled_ = 0;
    // Neighbouring renderers mostly share mesh and material: the last answers are kept.
    Key lastKey_{nullptr, nullptr};
    size_t lastBatch_ = 0;
    const Mesh* lastRadiusMesh_ = nullptr;
    float lastRadius_ = 0;
};

}  // namespace quiver
