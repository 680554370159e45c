#include "platform/render/gl/mesh_batches.h"

#include <algorithm>
#include <cmath>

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

float largestAxisScale(const Mat4& m) {
    float x = m.m[0] * m.m[0] + m.m[1] * m.m[1] + m.m[2] * m.m[2];
    float y = m.m[4] * m.m[4] + m.m[5] * m.m[5] + m.m[6] * m.m[6];
    float z = m.m[8] * m.m[8] + m.m[9] * m.m[9] + m.m[10] * m.m[10];
    return std::sqrt(std::max({x, y, z}));
}

}  // namespace

// Each plane is the fourth row of the matrix plus or minus one of the first three.
Frustum::Frustum(const Mat4& vp) {
    auto row = [&](int r, int c) { return vp.m[c * 4 + r]; };
    for (int i = 0; i < 6; ++i) {
        int axis = i / 2;
        float sign = i % 2 == 0 ? 1.0f : -1.0f;
        float length = 0;
        for (int c = 0; c < 4; ++c) {
            planes_[i][c] = row(3, c) + sign * row(axis, c);
            if (c < 3) length += planes_[i][c] * planes_[i][c];
        }
        length = std::sqrt(length);
        if (length > 0)
            for (float& v : planes_[i]) v /= length;
    }
}

bool Frustum::outside(Vec3 p, float radius) const {
    for (const auto& plane : planes_)
        if (plane[0] * p.x + plane[1] * p.y + plane[2] * p.z + plane[3] < -radius) return true;
    return false;
}

float MeshBatches::radiusOf(const Mesh& mesh) {
    if (&mesh == lastRadiusMesh_) return lastRadius_;
    auto [it, added] = radii_.try_emplace(&mesh, 0.0f);
    if (added)
        for (const Vec3& p : mesh.positions) it->second = std::max(it->second, p.length());
    lastRadiusMesh_ = &mesh;
    lastRadius_ = it->second;
    return lastRadius_;
}

MeshBatch& MeshBatches::batchFor(const std::shared_ptr<const Mesh>& mesh, const std::shared_ptr<Material>& material) {
    Key key{mesh.get(), material.get()};
    if (!(key == lastKey_) || lastBatch_ >= batches_.size()) {
        auto [it, added] = index_.try_emplace(key, batches_.size());
        if (added) {
            batches_.push_back(MeshBatch{mesh, material, {}});
            colors_.push_back({});
        }
        lastKey_ = key;
        lastBatch_ = it->second;
    }
    MeshBatch& batch = batches_[lastBatch_];
    if (batch.instances.empty()) colors_[lastBatch_] = colorOf(*material);
    return batch;
}

void MeshBatches::collect(const Frustum* frustum, const ViewDetail* detail) {
    for (auto& batch : batches_) batch.instances.clear();
    lastKey_ = {nullptr, nullptr};
    backgrounds_.clear();
    culled_ = 0;
    for (Drawable* drawable : Drawable::all()) {
        if (drawable->materialCount() == 0) continue;
        const auto& material = drawable->drawnMaterial(0);
        if (!material || !drawable->component().isActiveAndEnabled()) continue;
        if (material->shader == "Gradient") {
            backgrounds_.push_back(material);
            continue;
        }
        if (!drawable->mesh) continue;
        Mat4 world = drawable->component().transform().localToWorld();
        Vec3 centre{world.m[12], world.m[13], world.m[14]};
        bool levelled = detail && drawable->mesh->coarser;
        float radius = frustum || levelled ? radiusOf(*drawable->mesh) * largestAxisScale(world) : 0;
        if (frustum && frustum->outside(centre, radius)) {
            ++culled_;
            continue;
        }
        const auto& mesh = levelled ? Mesh::levelFor(drawable->mesh, detail->heightFraction(centre, radius))
                                    : drawable->mesh;
        MeshBatch& batch = batchFor(mesh, material);
        size_t index = size_t(&batch - batches_.data());
        batch.instances.emplace_back();
        writeInstance(batch.instances.back(), world, colors_[index]);
    }
    dropEmptyBatches();
    if (detail) sortNearFirst(*detail);
}

// Nearer instances first, so the depth test spares the shading of what they hide.
void MeshBatches::sortNearFirst(const ViewDetail& detail) {
    for (auto& batch : batches_) {
        auto depth = [&](const InstanceData& d) {
            return dot(Vec3{d.modelRows[3], d.modelRows[7], d.modelRows[11]} - detail.eye, detail.forward);
        };
        std::sort(batch.instances.begin(), batch.instances.end(),
                  [&](const InstanceData& a, const InstanceData& b) { return depth(a) < depth(b); });
    }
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
