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

Vec3 positionOf(const InstanceData& d) { return {d.modelRows[3], d.modelRows[7], d.modelRows[11]}; }

Mat4 worldOf(const InstanceData& d) {
    Mat4 world;
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 4; ++col) world.m[col * 4 + row] = d.modelRows[row * 4 + col];
    return world;
}

// Whether the top of the instance's box lies at the plane.
bool topsAt(const InstanceData& d, const MeshBox& box, float plane) {
    const float* y = d.modelRows + 4;  // the world matrix's second row
    float centre = y[0] * box.centre.x + y[1] * box.centre.y + y[2] * box.centre.z + y[3];
    float top = centre + std::abs(y[0] * box.half.x) + std::abs(y[1] * box.half.y) + std::abs(y[2] * box.half.z);
    return std::abs(top - plane) <= kReceiveBand;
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

void MeshBatches::BatchSet::clearInstances() {
    for (auto& batch : batches) batch.instances.clear();
}

void MeshBatches::BatchSet::dropEmpty() {
    bool anyEmpty = false;
    for (auto& batch : batches) anyEmpty = anyEmpty || batch.instances.empty();
    if (!anyEmpty) return;
    std::vector<MeshBatch> kept;
    std::vector<Color> keptColors;
    std::vector<const Shape*> keptFinest;
    index.clear();
    for (size_t i = 0; i < batches.size(); ++i) {
        if (batches[i].instances.empty()) continue;
        index[{batches[i].mesh.get(), batches[i].material.get()}] = kept.size();
        kept.push_back(std::move(batches[i]));
        keptColors.push_back(colors[i]);
        keptFinest.push_back(finest[i]);
    }
    batches = std::move(kept);
    colors = std::move(keptColors);
    finest = std::move(keptFinest);
}

const MeshBatches::Shape& MeshBatches::shapeOf(const std::shared_ptr<const Mesh>& mesh) {
    if (mesh.get() == lastShapeMesh_) return *lastShape_;
    auto [it, added] = shapes_.try_emplace(mesh.get());
    Shape& shape = it->second;
    if (added) {
        shape.mesh = mesh;
        Vec3 low{1e30f, 1e30f, 1e30f}, high{-1e30f, -1e30f, -1e30f};
        for (const Vec3& p : mesh->positions) {
            shape.radius = std::max(shape.radius, p.length());
            low = {std::min(low.x, p.x), std::min(low.y, p.y), std::min(low.z, p.z)};
            high = {std::max(high.x, p.x), std::max(high.y, p.y), std::max(high.z, p.z)};
        }
        if (!mesh->positions.empty()) shape.box = {(low + high) * 0.5f, (high - low) * 0.5f};
    }
    lastShapeMesh_ = mesh.get();
    lastShape_ = &shape;
    return shape;
}

MeshBatch& MeshBatches::batchFor(const std::shared_ptr<const Mesh>& mesh, const std::shared_ptr<Material>& material,
                                 bool blended, const Shape& finestShape, Color*& color) {
    Key key{mesh.get(), material.get()};
    BatchSet& set = blended ? blendedSet_ : opaque_;
    if (!(key == lastKey_) || blended != lastBlended_ || lastBatch_ >= set.batches.size()) {
        auto [it, added] = set.index.try_emplace(key, set.batches.size());
        if (added) {
            set.batches.push_back(MeshBatch{mesh, material, {}, false, {}});
            set.colors.push_back({});
            set.finest.push_back(nullptr);
        }
        lastKey_ = key;
        lastBlended_ = blended;
        lastBatch_ = it->second;
    }
    MeshBatch& batch = set.batches[lastBatch_];
    if (batch.instances.empty()) {
        set.colors[lastBatch_] = colorOf(*material);
        set.finest[lastBatch_] = &finestShape;
    }
    color = &set.colors[lastBatch_];
    return batch;
}

bool MeshBatches::isBackground(const Material* material) {
    if (material != lastBackgroundCheck_) {
        lastBackgroundCheck_ = material;
        materialIsBackground_ = material->shader == "Gradient";
    }
    return materialIsBackground_;
}

bool MeshBatches::seeThrough(const Material* material, const Mesh& mesh) {
    if (material != lastMaterial_) {
        lastMaterial_ = material;
        materialBlended_ = material->blended();
    }
    return materialBlended_ || mesh.translucent;
}

// The share of a blended renderer's alpha that its material's near fade leaves at the eye's distance from the
// middle of its mesh's box; 1 without a view.
float MeshBatches::fadeOf(const Material& material, const Mat4& world, const Shape& shape, const ViewDetail* detail) {
    if (!detail || !material.nearFade.fades()) return 1;
    return material.nearFade.at((world.transformPoint(shape.box.centre) - detail->eye).length());
}

void MeshBatches::collectShadows(const Frustum* frustum, const ViewDetail* detail, const ShadowPlane& plane) {
    for (size_t b = 0; b < opaque_.batches.size(); ++b) {
        const MeshBatch& batch = opaque_.batches[b];
        if (!batch.material->castsShadow) continue;
        const MeshBox& box = opaque_.finest[b]->box;
        for (const InstanceData& instance : batch.instances) {
            auto shadow = blobShadowOf(worldOf(instance), box, plane);
            if (!shadow) continue;
            const float* c = shadow->centreStrength;
            const float* a = shadow->axes;
            Vec3 centre{c[0], c[1], c[2]};
            float radius = std::sqrt(a[0] * a[0] + a[1] * a[1]) + std::sqrt(a[2] * a[2] + a[3] * a[3]);
            if (frustum && frustum->outside(centre, radius)) continue;
            if (detail && detail->heightFraction(centre, radius) < kShadowDetail) continue;
            shadows_.push_back(*shadow);
        }
    }
}

void MeshBatches::collect(const Frustum* frustum, const ViewDetail* detail, const ShadowPlane* shadows) {
    for (auto& batch : opaque_.batches) batch.receivesShadow = false;
    opaque_.clearInstances();
    blendedSet_.clearInstances();
    shadows_.clear();
    lastKey_ = {nullptr, nullptr};
    lastMaterial_ = nullptr;
    lastBackgroundCheck_ = nullptr;
    backgrounds_.clear();
    culled_ = 0;
    for (Drawable* drawable : Drawable::all()) {
        if (drawable->materialCount() == 0) continue;
        const auto& material = drawable->drawnMaterial(0);
        if (!material || !drawable->component().isActiveAndEnabled()) continue;
        if (isBackground(material.get())) {
            backgrounds_.push_back(material);
            continue;
        }
        if (!drawable->mesh) continue;
        Mat4 world = drawable->component().transform().localToWorld();
        Vec3 centre{world.m[12], world.m[13], world.m[14]};
        // A mesh keeps its identity while it is posed, so the shape (kept per mesh) needs no posing: a
        // renderer culled here is never posed.
        const auto& stored = drawable->mesh.stored();
        const Shape& shape = shapeOf(stored);
        bool blended = seeThrough(material.get(), *stored);
        float fade = blended ? fadeOf(*material, world, shape, detail) : 1;
        if (fade <= 0) continue;
        bool levelled = detail && stored->coarser;
        float radius = frustum || levelled ? shape.radius * largestAxisScale(world) : 0;
        if (frustum && frustum->outside(centre, radius)) {
            ++culled_;
            continue;
        }
        const auto& drawn = drawable->mesh.current();
        const auto& mesh = levelled ? Mesh::levelFor(drawn, detail->heightFraction(centre, radius)) : drawn;
        Color* color = nullptr;
        MeshBatch& batch = batchFor(mesh, material, blended, shape, color);
        batch.instances.emplace_back();
        writeInstance(batch.instances.back(), world, {color->r, color->g, color->b, color->a * fade});
    }
    opaque_.dropEmpty();
    blendedSet_.dropEmpty();
    if (detail) sortNearFirst(*detail);
    listBlended(detail);
    if (shadows && findReceivers(shadows->height)) collectShadows(frustum, detail, *shadows);
}

bool MeshBatches::findReceivers(float plane) {
    bool any = false;
    for (size_t b = 0; b < opaque_.batches.size(); ++b) {
        MeshBatch& batch = opaque_.batches[b];
        const MeshBox& box = opaque_.finest[b]->box;
        batch.receivesShadow = std::any_of(batch.instances.begin(), batch.instances.end(),
                                           [&](const InstanceData& d) { return topsAt(d, box, plane); });
        any = any || batch.receivesShadow;
    }
    return any;
}

// Nearer instances first, so the depth test spares the shading of what they hide. The depths are worked out once
// an instance and sorted as (depth, place) keys, then the instances are moved once into that order. The renderers
// come in the same order frame after frame, so the batch's order of the frame before is tried first: while the view
// and the renderers hold still it is still sorted, and no sort runs.
void MeshBatches::sortNearFirst(const ViewDetail& detail) {
    for (auto& batch : opaque_.batches) {
        auto& instances = batch.instances;
        auto& order = batch.nearFirst;
        depthOrder_.clear();
        bool reuse = order.size() == instances.size();
        for (size_t k = 0; k < instances.size(); ++k) {
            uint32_t i = reuse ? order[k] : uint32_t(k);
            depthOrder_.emplace_back(detail.depthOf(positionOf(instances[i])), i);
        }
        if (!std::is_sorted(depthOrder_.begin(), depthOrder_.end())) std::sort(depthOrder_.begin(), depthOrder_.end());
        order.clear();
        sorted_.clear();
        for (const auto& key : depthOrder_) {
            order.push_back(key.second);
            sorted_.push_back(instances[key.second]);
        }
        instances.swap(sorted_);
    }
}

void MeshBatches::listBlended(const ViewDetail* detail) {
    blended_.clear();
    for (const MeshBatch& batch : blendedSet_.batches)
        for (const InstanceData& instance : batch.instances)
            blended_.push_back({&batch, &instance, detail ? detail->depthOf(positionOf(instance)) : 0});
    std::stable_sort(blended_.begin(), blended_.end(),
                     [](const BlendedInstance& a, const BlendedInstance& b) { return a.depth > b.depth; });
}

size_t MeshBatches::instanceCount() const {
    size_t n = 0;
    for (auto& batch : opaque_.batches) n += batch.instances.size();
    return n;
}

}  // namespace quiver
