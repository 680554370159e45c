#include "platform/render/gl/mesh_batches.h"

#include "platform/core/component.h"
#include "platform/core/transform.h"
#include "platform/render/drawable.h"

namespace quiver {

namespace {

Color colorOf(const Material& material) {
    return material.hasProperty("_Color") ? material.getColor("_Color") : Color{1, 1, 1, 1};
}

void writeInstance(InstanceData& out, const Mat4& world, Color color) {
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 4; ++col) out.modelRows[row * 4 + col] = world.m[col * 4 + row];
    out.color[0] = color.r;
    out.color[1] = color.g;
    out.color[2] = color.b;
    out.color[3] = color.a;
}

}  // namespace

MeshBatch& MeshBatches::batchFor(const std::shared_ptr<const Mesh>& mesh, const std::shared_ptr<Material>& material) {
    Key key{mesh.get(), material.get()};
    auto [it, added] = index_.try_emplace(key, batches_.size());
    if (added) {
        batches_.push_back(MeshBatch{mesh, material, {}});
        colors_.push_back({});
    }
    MeshBatch& batch = batches_[it->second];
    if (batch.instances.empty()) colors_[it->second] = colorOf(*material);
    return batch;
}

void MeshBatches::collect() {
    for (auto& batch : batches_) batch.instances.clear();
    backgrounds_.clear();
    for (Drawable* drawable : Drawable::all()) {
        if (drawable->materialCount() == 0) continue;
        const auto& material = drawable->drawnMaterial(0);
        if (!material || !drawable->component().isActiveAndEnabled()) continue;
        if (material->shader == "Gradient") {
            backgrounds_.push_back(material);
            continue;
        }
        if (!drawable->mesh) continue;
        MeshBatch& batch = batchFor(drawable->mesh, material);
        size_t index = size_t(&batch - batches_.data());
        batch.instances.emplace_back();
        writeInstance(batch.instances.back(), drawable->component().transform().localToWorld(), colors_[index]);
    }
    dropEmptyBatches();
}

void MeshBatches::dropEmptyBatches() {
    bool anyEmpty = false;
    for (auto& batch : batches_) anyEmpty = anyEmpty || batch.instances.empty();
    if (!anyEmpty) return;
    std::vector<MeshBatch> kept;
    std::vector<Color> keptColors;
    index_.clear();
    for (size_t i = 0; i < batches_.size(); ++i) {
        if (batches_[i].instances.empty()) continue;
        index_[{batches_[i].mesh.get(), batches_[i].material.get()}] = kept.size();
        kept.push_back(std::move(batches_[i]));
        keptColors.push_back(colors_[i]);
    }
    batches_ = std::move(kept);
    colors_ = std::move(keptColors);
}

size_t MeshBatches::instanceCount() const {
    size_t n = 0;
    for (auto& batch : batches_) n += batch.instances.size();
    return n;
}

}  // namespace quiver
