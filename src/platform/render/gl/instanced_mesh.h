#pragma once
// A mesh on the GPU, drawn any number of times in one instanced call.
//
// The mesh's positions, normals and indices are uploaded once (a mesh without
// a normal per position gets each vertex's from the faces around it), its
// positions and normals again when its revision has moved on (a posed skinned
// mesh). Each draw sends the
// batch's per-instance data (three rows of the world matrix and a colour,
// see InstanceData) in one buffer, re-specified for the draw so the driver
// never waits for an earlier draw that still reads the old contents, and
// draws every instance with glDrawElementsInstanced. The vertex shader takes
// attribute 0 as the position, 1 to 4 as the instance's rows and colour, 5 as
// the normal and 6 (kMeshVertexColor) as the vertex's colour. A mesh with a
// colour per position feeds attribute 6 from a buffer of its own; one without
// leaves it off, so the shader reads the attribute's constant value, which
// the renderer keeps white (useConstantWhite).

#include <memory>
#include <vector>

#include "platform/render/gl/gl_api.h"
#include "platform/render/gl/mesh_batches.h"
#include "platform/render/mesh.h"

namespace quiver {

constexpr GLuint kMeshVertexColor = 6;

class InstancedMesh {
public:
    // Sets the vertex colour's constant value, read by meshes without colours, to white. The value belongs to
    // the context, not to a vertex array, so once is enough while nothing else sets it.
    static void useConstantWhite(const GlApi& gl) { gl.VertexAttrib4f(kMeshVertexColor, 1, 1, 1, 1); }

    InstancedMesh(const GlApi& gl, std::shared_ptr<const Mesh> mesh);
    ~InstancedMesh();
    InstancedMesh(const InstancedMesh&) = delete;
    InstancedMesh& operator=(const InstancedMesh&) = delete;

    // One draw call for all of them; none for an empty list or a mesh without triangles.
    int draw(const std::vector<InstanceData>& instances);
    int draw(const InstanceData* instances, size_t count);

private:
    void uploadColors();
    void uploadVerticesAgain();

    const GlApi& gl_;
    std::shared_ptr<const Mesh> mesh_;  // held so its address is not reused while cached
    GLuint vao_ = 0, positions_ = 0, normals_ = 0, indices_ = 0, instances_ = 0, colors_ = 0;
    GLsizei indexCount_ = 0;
    uint32_t uploadedRevision_ = 0;
};

}  // namespace quiver
