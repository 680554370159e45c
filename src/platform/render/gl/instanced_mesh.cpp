/*
 * Uploads a mesh into GL buffers and draws many copies of it with one call. The constructor
 * records the whole attribute layout in a vertex array object, so a draw only binds that object,
 * refills the instance buffer and issues the call. Before drawing, the mesh's revision is compared
 * with the one last uploaded, and positions and normals are sent again if they differ. The GL
 * context must be current from construction to destruction.
 */
#include "platform/render/gl/instanced_mesh.h"

#include <cstdint>

namespace quiver {

namespace {

// The mesh's normals, or for a mesh without one per position, each vertex's
// from the faces around it (weighted by their area).
std::vector<Vec3> normalsOf(const Mesh& mesh) {
    if (mesh.normals.size() == mesh.positions.size()) return mesh.normals;
    std::vector<Vec3> normals(mesh.positions.size());
    const auto& p = mesh.positions;
    // Testing i + 2 skips an incomplete last triangle and cannot wrap below zero on an empty list:
    // 7 indices give two triangles.
    for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        uint32_t a = mesh.indices[i], b = mesh.indices[i + 1], c = mesh.indices[i + 2];
        // The cross product is left unnormalised because its length is twice the triangle's area,
        // which gives the weighting: legs of 2 and 3 at a right angle add a vector of length 6.
        Vec3 face = cross(p[b] - p[a], p[c] - p[a]);
        for (uint32_t v : {a, b, c}) normals[v] += face;
    }
    for (Vec3& n : normals) {
        float length = n.length();
        // A vertex in no triangle, or whose faces cancel out, has a zero sum; it gets straight up
        // instead of a division by zero.
        n = length > 0 ? n / length : Vec3{0, 1, 0};
    }
    return normals;
}

}  // namespace

InstancedMesh::InstancedMesh(const GlApi& gl, std::shared_ptr<const Mesh> mesh)
    : gl_(gl), mesh_(std::move(mesh)), indexCount_(GLsizei(mesh_->indices.size())), uploadedRevision_(mesh_->revision) {
    gl_.GenVertexArrays(1, &vao_);
    GLuint buffers[4];
    gl_.GenBuffers(4, buffers);
    positions_ = buffers[0];
    indices_ = buffers[1];
    instances_ = buffers[2];
    normals_ = buffers[3];
    gl_.BindVertexArray(vao_);
    gl_.BindBuffer(GL_ARRAY_BUFFER, positions_);
    gl_.BufferData(GL_ARRAY_BUFFER, GLsizeiptr(mesh_->positions.size() * sizeof(Vec3)), mesh_->positions.data(),
                   GL_STATIC_DRAW);
    gl_.EnableVertexAttribArray(0);
    gl_.VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vec3), nullptr);
    std::vector<Vec3> normals = normalsOf(*mesh_);
    gl_.BindBuffer(GL_ARRAY_BUFFER, normals_);
    gl_.BufferData(GL_ARRAY_BUFFER, GLsizeiptr(normals.size() * sizeof(Vec3)), normals.data(), GL_STATIC_DRAW);
    gl_.EnableVertexAttribArray(5);
    gl_.VertexAttribPointer(5, 3, GL_FLOAT, GL_FALSE, sizeof(Vec3), nullptr);
    uploadColors();
    // The vertex array records this binding, so draw() need not bind the indices again.
    gl_.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices_);
    gl_.BufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(mesh_->indices.size() * sizeof(uint32_t)), mesh_->indices.data(),
                   GL_STATIC_DRAW);
    // Each attribute pointer captures the buffer bound here, which has no storage until the first
    // draw.
    gl_.BindBuffer(GL_ARRAY_BUFFER, instances_);
    for (GLuint a = 1; a <= 4; ++a) {
        gl_.EnableVertexAttribArray(a);
        // Attribute a starts (a - 1) * 16 bytes into the instance, so attribute 3 reads from byte
        // 32.
        gl_.VertexAttribPointer(a, 4, GL_FLOAT, GL_FALSE, sizeof(InstanceData),
                                reinterpret_cast<const void*>(uintptr_t((a - 1) * 4 * sizeof(float))));
        gl_.VertexAttribDivisor(a, 1);
    }
    gl_.BindVertexArray(0);
}

// A colour per vertex goes to attribute 6; without one for every position the attribute stays off, and the shader
// reads its constant value (white, see useConstantWhite).
void InstancedMesh::uploadColors() {
    if (mesh_->colors.empty() || mesh_->colors.size() != mesh_->positions.size()) return;
    gl_.GenBuffers(1, &colors_);
    gl_.BindBuffer(GL_ARRAY_BUFFER, colors_);
    gl_.BufferData(GL_ARRAY_BUFFER, GLsizeiptr(mesh_->colors.size() * sizeof(Color)), mesh_->colors.data(),
                   GL_STATIC_DRAW);
    gl_.EnableVertexAttribArray(kMeshVertexColor);
    gl_.VertexAttribPointer(kMeshVertexColor, 4, GL_FLOAT, GL_FALSE, sizeof(Color), nullptr);
}

InstancedMesh::~InstancedMesh() {
    GLuint buffers[] = {positions_, indices_, instances_, normals_};
    gl_.DeleteBuffers(4, buffers);
    if (colors_) gl_.DeleteBuffers(1, &colors_);
    gl_.DeleteVertexArrays(1, &vao_);
}

int InstancedMesh::draw(const std::vector<InstanceData>& instances) { return draw(instances.data(), instances.size()); }

int InstancedMesh::draw(const InstanceData* instances, size_t count) {
    if (count == 0 || indexCount_ == 0) return 0;
    gl_.BindVertexArray(vao_);
    // This must precede the binding of instances_, since the upload leaves the normals buffer
    // bound to GL_ARRAY_BUFFER.
    if (mesh_->revision != uploadedRevision_) uploadVerticesAgain();
    gl_.BindBuffer(GL_ARRAY_BUFFER, instances_);
    gl_.BufferData(GL_ARRAY_BUFFER, GLsizeiptr(count * sizeof(InstanceData)), instances, GL_STREAM_DRAW);
    gl_.DrawElementsInstanced(GL_TRIANGLES, indexCount_, GL_UNSIGNED_INT, nullptr, GLsizei(count));
    return 1;
}

// A posed mesh keeps its vertex count and triangles; its positions and normals move.
void InstancedMesh::uploadVerticesAgain() {
    gl_.BindBuffer(GL_ARRAY_BUFFER, positions_);
    gl_.BufferData(GL_ARRAY_BUFFER, GLsizeiptr(mesh_->positions.size() * sizeof(Vec3)), mesh_->positions.data(),
                   GL_DYNAMIC_DRAW);
    std::vector<Vec3> normals = normalsOf(*mesh_);
    gl_.BindBuffer(GL_ARRAY_BUFFER, normals_);
    gl_.BufferData(GL_ARRAY_BUFFER, GLsizeiptr(normals.size() * sizeof(Vec3)), normals.data(), GL_DYNAMIC_DRAW);
    // Several revisions between two draws cost one upload, and a draw that returns early leaves
    // the change pending.
    uploadedRevision_ = mesh_->revision;
}

}  // namespace quiver
