#include "platform/render/world_bounds.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <typeinfo>

#include "platform/core/scene_object.h"
#include "platform/render/drawable.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/skinned_mesh_renderer.h"
#include "platform/ui/rich_text_label.h"

namespace quiver {
namespace {

// What a world label is drawn with (the GL renderer's layout): glyphs about this wide, lines this tall,
// and the lift towards the camera, all in ems.
constexpr float kLabelAdvance = 0.6f;
constexpr float kLabelLineHeight = 1.25f;
constexpr float kLabelLift = 0.6f;

// Characters of the text as drawn at most: UTF-8 continuation bytes are not characters.
size_t characters(const std::string& text) {
    return size_t(std::count_if(text.begin(), text.end(), [](char c) { return (uint8_t(c) & 0xC0) != 0x80; }));
}

// The renderers hierarchyBounds counts: exactly these two kinds, told apart by type, which costs a compare where a
// cast to Drawable costs a search of the class tree for every component of the walk.
Drawable* countedRenderer(Component& component) {
    const std::type_info& type = typeid(component);
    if (type == typeid(MeshRenderer)) return static_cast<MeshRenderer*>(&component);
    if (type == typeid(SkinnedMeshRenderer)) return static_cast<SkinnedMeshRenderer*>(&component);
    return nullptr;
}

// Every enabled renderer of the object and its active descendants, in one walk that makes no list.
void includeRenderers(const SceneObject& object, std::optional<WorldBox>& box) {
    if (!object.activeInHierarchy()) return;
    for (auto& ref : object.components()) {
        Component* component = ref.get();
        Drawable* drawable = countedRenderer(*component);
        if (!drawable || !component->enabled()) continue;
        auto bounds = worldBounds(*drawable);
        if (bounds) box = box ? box->including(*bounds) : *bounds;
    }
    for (auto& child : object.children())
        if (auto* o = child.get()) includeRenderers(*o, box);
}

}  // namespace

std::array<Vec3, 8> WorldBox::corners() const {
    std::array<Vec3, 8> out;
    for (size_t i = 0; i < 8; ++i) out[i] = {i & 1 ? max.x : min.x, i & 2 ? max.y : min.y, i & 4 ? max.z : min.z};
    return out;
}

WorldBox WorldBox::including(const WorldBox& other) const {
    return {{std::min(min.x, other.min.x), std::min(min.y, other.min.y), std::min(min.z, other.min.z)},
            {std::max(max.x, other.max.x), std::max(max.y, other.max.y), std::max(max.z, other.max.z)}};
}

// The moved centre, and each axis's reach the sum of the old reaches along the matrix's column magnitudes: the
// box of the eight moved corners, found without moving them.
WorldBox WorldBox::through(const Mat4& world) const {
    Vec3 centre = world.transformPoint(this->centre());
    Vec3 half = (max - min) * 0.5f;
    const float* m = world.m;  // column-major
    Vec3 reach{std::abs(m[0]) * half.x + std::abs(m[4]) * half.y + std::abs(m[8]) * half.z,
               std::abs(m[1]) * half.x + std::abs(m[5]) * half.y + std::abs(m[9]) * half.z,
               std::abs(m[2]) * half.x + std::abs(m[6]) * half.y + std::abs(m[10]) * half.z};
    return around(centre, reach);
}

// Found once for each revision of the mesh (and each storage of its positions), then read from the mesh.
std::optional<WorldBox> meshBounds(const Mesh& mesh) {
    if (mesh.positions.empty()) return std::nullopt;
    FoundMeshBounds& found = mesh.foundBounds;
    if (found.positions == mesh.positions.data() && found.count == mesh.positions.size() &&
        found.revision == mesh.revision)
        return WorldBox{found.min, found.max};
    WorldBox box{mesh.positions.front(), mesh.positions.front()};
    for (const Vec3& p : mesh.positions) box = box.including(p);
    found.min = box.min;
    found.max = box.max;
    found.revision = mesh.revision;
    found.positions = mesh.positions.data();
    found.count = mesh.positions.size();
    return box;
}

std::optional<WorldBox> Drawable::localBounds() {
    if (!mesh) return std::nullopt;
    return meshBounds(*mesh);
}

std::optional<WorldBox> worldBounds(Drawable& drawable) {
    auto local = drawable.localBounds();
    if (!local) return std::nullopt;
    return local->through(drawable.component().transform().localToWorld());
}

WorldBox worldBounds(const RichTextLabel& label) {
    const Transform& t = label.transform();
    float em = label.fontSize * std::abs(t.lossyScale().y);
    float halfWidth = 0.5f * kLabelAdvance * em * float(std::max<size_t>(1, characters(label.text)));
    float reach = std::hypot(halfWidth, 0.5f * kLabelLineHeight * em) + kLabelLift * em;
    return WorldBox::around(t.position(), {reach, reach, reach});
}

std::optional<WorldBox> hierarchyBounds(const SceneObject& object) {
    std::optional<WorldBox> box;
    includeRenderers(object, box);
    return box;
}

}  // namespace quiver
