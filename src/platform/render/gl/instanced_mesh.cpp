#include "platform/render/gl/instanced_mesh.h"

#include <cstdint>

namespace quiver {

InstancedMesh::InstancedMesh(const GlApi& gl, std::shared_ptr<const Mesh> mesh)
    : gl_(gl), mesh_(std::move(mesh)), indexCount_(GLsizei(mesh_->indices.size())), uploadedRevision_(mesh_->revision) {
    gl_.GenVertexArrays(1, &vao_);
    GLuint buffers[3];
    gl_.GenBuffers(3, buffers);
    positions_ = buffers[0];
    indices_ = buffers[1];
    instances_ = buffers[2];
    gl_.BindVertexArray(vao_);
    gl_.BindBuffer(GL_ARRAY_BUFFER, positions_);
    gl_.BufferData(GL_ARRAY_BUFFER, GLsizeiptr(mesh_->positions.size() * sizeof(Vec3)), mesh_->positions.data(),
                   GL_STATIC_DRAW);
    gl_.EnableVertexAttribArray(0);
    gl_.VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vec3), nullptr);
    gl_.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices_);
    gl_.BufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(mesh_->indices.size() * sizeof(uint32_t)), mesh_->indices.data(),
                   GL_STATIC_DRAW);
    gl_.BindBuffer(GL_ARRAY_BUFFER, instances_);
    for (GLuint a = 1; a <= 4; ++a) {
        gl_.EnableVertexAttribArray(a);
        gl_.VertexAttribPointer(a, 4, GL_FLOAT, GL_FALSE, sizeof(InstanceData),
                                reinterpret_cast<const void*>(uintptr_t((a - 1) * 4 * sizeof(float))));
        gl_.VertexAttribDivisor(a, 1);
    }
    gl_.BindVertexArray(0);
}

InstancedMesh::~InstancedMesh() {
    GLuint buffers[] = {positions_, indices_, instances_};
    gl_.DeleteBuffers(3, buffers);
    gl_.DeleteVertexArrays(1, &vao_);
}

int InstancedMesh::draw(const std::vector<InstanceData>& instances) {
    if (instances.empty() || indexCount_ == 0) return 0;
    gl_.BindVertexArray(vao_);
    if (mesh_->revision != uploadedRevision_) uploadPositionsAgain();
    gl_.BindBuffer(GL_ARRAY_BUFFER, instances_);
    gl_.BufferData(GL_ARRAY_BUFFER, GLsizeiptr(instances.size() * sizeof(InstanceData)), instances.data(),
                   GL_STREAM_DRAW);
    gl_.DrawElementsInstanced(GL_TRIANGLES, indexCount_, GL_UNSIGNED_INT, nullptr, GLsizei(instances.size()));
    return 1;
}

// A posed mesh keeps its vertex count and triangles; only its positions move.
void InstancedMesh::uploadPositionsAgain() {
    gl_.BindBuffer(GL_ARRAY_BUFFER, positions_);
    gl_.BufferData(GL_ARRAY_BUFFER, GLsizeiptr(mesh_->positions.size() * sizeof(Vec3)), mesh_->positions.data(),
                   GL_DYNAMIC_DRAW);
    uploadedRevision_ = mesh_->revision;
}

}  // namespace quiver
