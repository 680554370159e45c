#pragma once
// A mesh on the GPU, drawn many times in one call with per-instance data.
//
// Instancing is done by vertex pulling: the mesh's vertices and indices are
// stored once per instance slot, each vertex tagged with its slot, and the
// vertex shader reads its instance's transform and colour from a float
// texture (four texels per instance: three rows of the world matrix, then
// the colour). Drawing n instances is one indexed draw of the first n slots.
// This keeps the number of draw calls at one per batch, like hardware
// instancing, while the GPU (or a software rasteriser, which runs hardware
// instancing one instance at a time) sees one long stream of vertices.
//
// Slots grow by doubling as batches grow, up to kMaxVerticesPerDraw vertices;
// a batch with more instances than that draws in as many calls as it needs.

#include <memory>
#include <vector>

#include "platform/render/gl/gl_api.h"
#include "platform/render/gl/mesh_batches.h"
#include "platform/render/mesh.h"

namespace quiver {

class InstancedMesh {
public:
    static constexpr size_t kMaxVerticesPerDraw = size_t(1) << 21;
    static constexpr int kInstanceTextureWidth = 1024;  // texels; 256 instances a row

    InstancedMesh(const GlApi& gl, std::shared_ptr<const Mesh> mesh);
    ~InstancedMesh();
    InstancedMesh(const InstancedMesh&) = delete;
    InstancedMesh& operator=(const InstancedMesh&) = delete;

    // Uploads the instances into `instanceTexture` (bound to texture unit 1)
    // and draws them; returns the number of draw calls. The mesh program must be in use.
    int draw(const std::vector<InstanceData>& instances, GLuint instanceTexture, GLint firstInstanceUniform);

    size_t slots() const { return slots_; }
    size_t slotsPerDraw() const;

private:
    void ensureSlots(size_t instances);

    const GlApi& gl_;
    std::shared_ptr<const Mesh> mesh_;
    GLuint vao_ = 0, vertices_ = 0, indices_ = 0;
    size_t slots_ = 0;
};

}  // namespace quiver
