#include "platform/render/world_bounds.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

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

// Every enabled renderer of the object and its active descendants, in one walk that makes no list.
void includeRenderers(const SceneObject& object, std::optional<WorldBox>& box) {
    if (!object.activeInHierarchy()) return;
    for (auto& ref : object.components()) {
        Component* component = ref.get();
        auto* drawable = dynamic_cast<Drawable*>(component);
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

WorldBox WorldBox::through(const Mat4& world) const {
    std::array<Vec3, 8> moved = corners();
    for (Vec3& c : moved) c = world.transformPoint(c);
    return of(moved);
}

std::optional<WorldBox> meshBounds(const Mesh& mesh) {
    if (mesh.positions.empty()) return std::nullopt;
    WorldBox box{mesh.positions.front(), mesh.positions.front()};
    for (const Vec3& p : mesh.positions) box = box.including(p);
    return box;
}

std::optional<WorldBox> worldBounds(Drawable& drawable) {
    if (!drawable.mesh) return std::nullopt;
    auto local = meshBounds(*drawable.mesh);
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
