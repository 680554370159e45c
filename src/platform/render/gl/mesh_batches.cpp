#include "platform/render/gl/mesh_batches.h"

#include <algorithm>
#include <cmath>

#include "platform/core/component.h"
#include "platform/core/scene_object.h"
#include "platform/core/transform.h"
#include "platform/render/drawable.h"

namespace quiver {

namespace {

Color colorOf(const Material& material) {
    return material.hasProperty("_Color") ? material.getColor("_Color") : Color{1, 1, 1, 1};
}

// The first three rows of the world matrix of a placement, the same values as Mat4::trs (transposed), written
// straight from the rotation's quaternion without building the matrix.
void writePlacement(InstanceData& out, Vec3 t, Quat r, Vec3 s) {
    float xx = r.x * r.x, yy = r.y * r.y, zz = r.z * r.z;
    float xy = r.x * r.y, xz = r.x * r.z, yz = r.y * r.z;
    float wx = r.w * r.x, wy = r.w * r.y, wz = r.w * r.z;
    float* m = out.modelRows;
    m[0] = (1 - 2 * (yy + zz)) * s.x;
    m[1] = (2 * (xy - wz)) * s.y;
    m[2] = (2 * (xz + wy)) * s.z;
    m[3] = t.x;
    m[4] = (2 * (xy + wz)) * s.x;
    m[5] = (1 - 2 * (xx + zz)) * s.y;
    m[6] = (2 * (yz - wx)) * s.z;
    m[7] = t.y;
    m[8] = (2 * (xz - wy)) * s.x;
    m[9] = (2 * (yz + wx)) * s.y;
    m[10] = (1 - 2 * (xx + yy)) * s.z;
    m[11] = t.z;
}

void writeColor(InstanceData& out, Color color, float fade) {
    out.color[0] = color.r;
    out.color[1] = color.g;
    out.color[2] = color.b;
    out.color[3] = color.a * fade;
}

// The length of the longest of the world matrix's first three columns.
float largestAxisScale(const InstanceData& d) {
    const float* m = d.modelRows;
    float x = m[0] * m[0] + m[4] * m[4] + m[8] * m[8];
    float y = m[1] * m[1] + m[5] * m[5] + m[9] * m[9];
    float z = m[2] * m[2] + m[6] * m[6] + m[10] * m[10];
    return std::sqrt(std::max({x, y, z}));
}

// The world matrix's transformPoint, from its rows.
Vec3 transformed(const InstanceData& d, Vec3 p) {
    const float* m = d.modelRows;
    return {m[0] * p.x + m[1] * p.y + m[2] * p.z + m[3], m[4] * p.x + m[5] * p.y + m[6] * p.z + m[7],
            m[8] * p.x + m[9] * p.y + m[10] * p.z + m[11]};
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

// Asking for a renderer's lines ahead of its turn. The gather of a renderer reads a chain of lines that lie far
// apart: the renderer (its materials too, unless more than one), its object's entry in the object index, the object's
// transform, and (when a placement changed since the last read) the parent's entry and transform. Each link is
// found only by reading the one before, so fetching them in turn costs a memory's latency per link. The collect
// therefore asks for each renderer's chain a step at a time over the renderers before it: the first link
// kStepsAhead * kStepGap renderers before its turn, each further link kStepGap renderers later, read from the
// link asked for before, which has arrived by then. Nothing is changed: a handle that resolves to nothing ends
// the chain.
constexpr size_t kStepGap = 4;
constexpr uint32_t kSlotsAhead = 8;
enum PrefetchStep : size_t { Renderer, ObjectEntry, Object, ParentEntry, Parent, kStepsAhead };

void prefetchSpan(const void* start, size_t bytes) {
    const char* p = static_cast<const char*>(start);
    for (size_t offset = 0; offset < bytes; offset += 64) __builtin_prefetch(p + offset);
    __builtin_prefetch(p + bytes - 1);
}

void prefetchEntry(Handle h) {
    if (h.index < detail::objectIndex.size()) __builtin_prefetch(&detail::objectIndex[h.index]);
}

// What each step found of a renderer's chain, for its next step: kept per renderer in a ring that holds every
// renderer between its first step and its last.
class ChainPrefetch {
public:
    // Each step of the chain for the renderer it is due for, while the renderer at `turn` is gathered.
    void ahead(const std::vector<Drawable*>& renderers, size_t turn) {
        for (size_t step = 0; step < kStepsAhead; ++step) {
            size_t ahead = turn + (kStepsAhead - step) * kStepGap;
            if (ahead < renderers.size()) take(step, *renderers[ahead], links_[ahead % kRing]);
        }
    }

private:
    struct Link {
        Handle object, parent;
        const SceneObject* found = nullptr;
    };
    static constexpr size_t kRing = 32;
    static_assert(kRing > kStepsAhead * kStepGap, "a renderer's link is kept from its first step to its last");

    static void take(size_t step, Drawable& drawable, Link& link) {
        switch (step) {
            case Renderer:  // the component and, when there is more than one, the materials' block
                prefetchSpan(&drawable, sizeof(Drawable));
                if (drawable.materialCount() > 1) __builtin_prefetch(drawable.sharedMaterials.begin());
                return;
            case ObjectEntry: link.object = drawable.object().handle(); return prefetchEntry(link.object);
            case Object:
                link.found = detail::resolveObject(link.object);
                if (link.found) link.found->prefetchPlacement();
                return;
            case ParentEntry:
                link.parent = link.found ? link.found->parent().handle() : Handle{};
                return prefetchEntry(link.parent);
            default:
                if (const SceneObject* parent = detail::resolveObject(link.parent)) parent->prefetchPlacement();
        }
    }

    Link links_[kRing];
};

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

size_t MeshBatches::batchFor(const std::shared_ptr<const Mesh>& mesh, const std::shared_ptr<Material>& material,
                             bool blended, const Shape& finestShape) {
    BatchSet& set = blended ? blendedSet_ : opaque_;
    bool same = mesh.get() == lastKey_.mesh && material.get() == lastKey_.material && blended == lastBlended_ &&
                lastBatch_ < set.batches.size();
    size_t b = same ? lastBatch_ : findBatch(set, mesh, material, blended);
    if (set.batches[b].gathered == 0) {
        set.colors[b] = colorOf(*material);
        set.finest[b] = &finestShape;
    }
    return b;
}

size_t MeshBatches::findBatch(BatchSet& set, const std::shared_ptr<const Mesh>& mesh,
                              const std::shared_ptr<Material>& material, bool blended) {
    Key key{mesh.get(), material.get()};
    auto [it, added] = set.index.try_emplace(key, set.batches.size());
    if (added) {
        MeshBatch& batch = set.batches.emplace_back();
        batch.mesh = mesh;
        batch.material = material;
        set.colors.push_back({});
        set.finest.push_back(nullptr);
    }
    lastKey_ = key;
    lastBlended_ = blended;
    lastBatch_ = it->second;
    return lastBatch_;
}

InstanceData& MeshBatches::nextSlot(MeshBatch& batch, bool nearFirst, float depth) {
    uint32_t k = batch.gathered++;
    // The places are last frame's nearest-first order, scattered over the instances: the place of the batch's
    // renderer kSlotsAhead turns on is asked for now, so that its write finds the line at hand.
    if (k + kSlotsAhead < batch.placeOf.size()) {
        uint32_t later = batch.placeOf[k + kSlotsAhead];
        __builtin_prefetch(&batch.instances[later], 1);  // an instance is one line
    }
    if (k < batch.placeOf.size()) {
        batch.depths[k] = depth;
        return batch.instances[batch.placeOf[k]];
    }
    // Past last frame's count the places run on from it: instances.size() is k here.
    if (nearFirst) batch.depths.push_back(depth);
    return batch.instances.emplace_back();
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
float MeshBatches::fadeOf(const Material& material, const InstanceData& placed, const Shape& shape,
                          const ViewDetail* detail) {
    if (!detail || !material.nearFade.fades()) return 1;
    return material.nearFade.at((transformed(placed, shape.box.centre) - detail->eye).length());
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

void MeshBatches::startFrame(bool nearFirst) {
    for (auto& batch : opaque_.batches) {
        batch.receivesShadow = false;
        batch.gathered = 0;
        bool placed = nearFirst && batch.nearFirst.size() == batch.instances.size() &&
                      batch.placeOf.size() == batch.instances.size();
        if (placed) {
            batch.depths.resize(batch.instances.size());
            continue;
        }
        batch.instances.clear();
        batch.nearFirst.clear();
        batch.placeOf.clear();
        batch.depths.clear();
    }
    for (auto& batch : blendedSet_.batches) {
        batch.gathered = 0;
        batch.instances.clear();
    }
    shadows_.clear();
    lastKey_ = {nullptr, nullptr};
    lastMaterial_ = nullptr;
    lastBackgroundCheck_ = nullptr;
    backgrounds_.clear();
    culled_ = 0;
    anyReceiver_ = false;
}

void MeshBatches::collect(const Frustum* frustum, const ViewDetail* detail, const ShadowPlane* shadows) {
    startFrame(detail != nullptr);
    const auto& renderers = Drawable::all();
    ChainPrefetch prefetch;
    for (size_t turn = 0; turn < renderers.size(); ++turn) {
        prefetch.ahead(renderers, turn);
        gather(*renderers[turn], frustum, detail, shadows);
    }
    if (detail)
        for (auto& batch : opaque_.batches) orderNearFirst(batch);
    opaque_.dropEmpty();
    blendedSet_.dropEmpty();
    listBlended(detail);
    if (shadows && anyReceiver_) collectShadows(frustum, detail, *shadows);
}

// The instance is written straight from the transform's world placement, once, into its place in its batch.
void MeshBatches::gather(Drawable& drawable, const Frustum* frustum, const ViewDetail* detail,
                         const ShadowPlane* shadows) {
    if (drawable.materialCount() == 0) return;
    const auto& material = drawable.drawnMaterial(0);
    Component& component = drawable.component();
    if (!material || !component.isActiveAndEnabled()) return;
    if (isBackground(material.get())) {
        backgrounds_.push_back(material);
        return;
    }
    if (!drawable.mesh) return;
    const Transform& transform = component.transform();
    InstanceData placed;
    writePlacement(placed, transform.position(), transform.rotation(), transform.lossyScale());
    Vec3 centre = positionOf(placed);
    // A mesh keeps its identity while it is posed, so the shape (kept per mesh) needs no posing: a
    // renderer culled here is never posed.
    const auto& stored = drawable.mesh.stored();
    const Shape& shape = shapeOf(stored);
    bool blended = seeThrough(material.get(), *stored);
    float fade = blended ? fadeOf(*material, placed, shape, detail) : 1;
    if (fade <= 0) return;
    bool levelled = detail && stored->coarser;
    float radius = frustum || levelled ? shape.radius * largestAxisScale(placed) : 0;
    if (frustum && frustum->outside(centre, radius)) {
        ++culled_;
        return;
    }
    float depth = detail ? detail->depthOf(centre) : 0;
    const auto& drawn = drawable.mesh.current();
    const auto& mesh = levelled ? Mesh::levelFor(drawn, detail->heightFractionAt(depth, radius)) : drawn;
    size_t b = batchFor(mesh, material, blended, shape);
    BatchSet& set = blended ? blendedSet_ : opaque_;
    MeshBatch& batch = set.batches[b];
    if (shadows && !blended && !batch.receivesShadow) {
        batch.receivesShadow = topsAt(placed, set.finest[b]->box, shadows->height);
        anyReceiver_ = anyReceiver_ || batch.receivesShadow;
    }
    writeColor(placed, set.colors[b], fade);
    nextSlot(batch, detail && !blended, depth) = placed;
}

// Nearer instances first, so the depth test spares the shading of what they hide: ordered by (depth, the order
// gathered in). The renderers come in the same order frame after frame, so each was gathered straight into its
// place of the frame before: while the view and the renderers hold still that order is still sorted, and nothing
// is sorted or moved. Otherwise the keys are sorted and the instances moved once into their new order.
void MeshBatches::orderNearFirst(MeshBatch& batch) {
    uint32_t count = batch.gathered;
    size_t held = batch.placeOf.size();
    auto& order = batch.nearFirst;
    auto& depths = batch.depths;
    if (count == held) {
        bool sorted = true;
        for (size_t p = 1; p < held && sorted; ++p)
            sorted = !(std::pair{depths[order[p]], order[p]} < std::pair{depths[order[p - 1]], order[p - 1]});
        if (sorted) return;
    }
    auto placeOf = [&](uint32_t k) { return k < held ? batch.placeOf[k] : k; };
    depthOrder_.clear();
    for (uint32_t k = 0; k < count; ++k) depthOrder_.emplace_back(depths[k], k);
    std::sort(depthOrder_.begin(), depthOrder_.end());
    sorted_.resize(count);
    order.resize(count);
    sortedPlaces_.resize(count);
    for (uint32_t p = 0; p < count; ++p) {
        uint32_t k = depthOrder_[p].second;
        sorted_[p] = batch.instances[placeOf(k)];
        order[p] = k;
        sortedPlaces_[k] = p;
    }
    batch.placeOf.swap(sortedPlaces_);
    batch.instances.swap(sorted_);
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
