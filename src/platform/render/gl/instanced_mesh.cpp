#include "platform/render/gl/instanced_mesh.h"

#include <algorithm>

namespace quiver {

InstancedMesh::InstancedMesh(const GlApi& gl, std::shared_ptr<const Mesh> mesh) : gl_(gl), mesh_(std::move(mesh)) {
    gl_.GenVertexArrays(1, &vao_);
    GLuint buffers[2];
    gl_.GenBuffers(2, buffers);
    vertices_ = buffers[0];
    indices_ = buffers[1];
    gl_.BindVertexArray(vao_);
    gl_.BindBuffer(GL_ARRAY_BUFFER, vertices_);
    gl_.EnableVertexAttribArray(0);
    gl_.VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 4 * sizeof(float), reinterpret_cast<const void*>(0));
    gl_.EnableVertexAttribArray(1);
    gl_.VertexAttribPointer(1, 1, GL_FLOAT, GL_FALSE, 4 * sizeof(float), reinterpret_cast<const void*>(12));
    gl_.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices_);
    gl_.BindVertexArray(0);
}

InstancedMesh::~InstancedMesh() {
    GLuint buffers[] = {vertices_, indices_};
    gl_.DeleteBuffers(2, buffers);
    gl_.DeleteVertexArrays(1, &vao_);
}

size_t InstancedMesh::slotsPerDraw() const {
    size_t perInstance = std::max<size_t>(1, mesh_->positions.size());
    return std::max<size_t>(1, kMaxVerticesPerDraw / perInstance);
}

void InstancedMesh::ensureSlots(size_t instances) {
    size_t wanted = std::min(instances, slotsPerDraw());
    if (wanted <= slots_) return;
    size_t slots = std::min(std::max(wanted, slots_ * 2), slotsPerDraw());
    const auto& positions = mesh_->positions;
    const auto& indices = mesh_->indices;
    std::vector<float> vertexData;
    vertexData.reserve(slots * positions.size() * 4);
    std::vector<uint32_t> indexData;
    indexData.reserve(slots * indices.size());
    for (size_t s = 0; s < slots; ++s) {
        for (const Vec3& p : positions) vertexData.insert(vertexData.end(), {p.x, p.y, p.z, float(s)});
        uint32_t base = uint32_t(s * positions.size());
        for (uint32_t i : indices) indexData.push_back(base + i);
    }
    gl_.BindVertexArray(vao_);
    gl_.BindBuffer(GL_ARRAY_BUFFER, vertices_);
    gl_.BufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertexData.size() * sizeof(float)), vertexData.data(), GL_STATIC_DRAW);
    gl_.BufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indexData.size() * sizeof(uint32_t)), indexData.data(),
                   GL_STATIC_DRAW);
    slots_ = slots;
}

int InstancedMesh::draw(const std::vector<InstanceData>& instances, GLuint instanceTexture,
                        GLint firstInstanceUniform) {
    if (instances.empty() || mesh_->indices.empty()) return 0;
    ensureSlots(instances.size());
    constexpr int texelsPerInstance = 4;
    constexpr size_t perRow = kInstanceTextureWidth / texelsPerInstance;
    size_t rows = (instances.size() + perRow - 1) / perRow;
    gl_.ActiveTexture(GL_TEXTURE1);
    gl_.BindTexture(GL_TEXTURE_2D, instanceTexture);
    gl_.PixelStorei(GL_UNPACK_ALIGNMENT, 4);
    // Whole rows are sent, so the last row carries whatever follows the instances: pad it.
    static thread_local std::vector<InstanceData> padded;
    const InstanceData* data = instances.data();
    if (instances.size() % perRow != 0) {
        padded.assign(instances.begin(), instances.end());
        padded.resize(rows * perRow);
        data = padded.data();
    }
    gl_.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA32F, kInstanceTextureWidth, GLsizei(rows), 0, GL_RGBA, GL_FLOAT, data);
    gl_.BindVertexArray(vao_);
    int calls = 0;
    size_t perDraw = slots_;
    for (size_t first = 0; first < instances.size(); first += perDraw) {
        size_t n = std::min(perDraw, instances.size() - first);
        gl_.Uniform1i(firstInstanceUniform, GLint(first));
        gl_.DrawElements(GL_TRIANGLES, GLsizei(n * mesh_->indices.size()), GL_UNSIGNED_INT, nullptr);
        ++calls;
    }
    gl_.ActiveTexture(GL_TEXTURE0);
    return calls;
}

}  // namespace quiver
