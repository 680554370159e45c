#pragma once
// Axis-aligned world boxes of what is drawn: a renderer's mesh through its
// object's world matrix, a world label's text, a whole model's renderers.
//
// A world label's box is a cube round where it stands that holds its text
// facing any way (about 0.6 em a character, markup counted as text) and the
// lift towards the camera it is drawn with: an estimate that is never
// smaller than the label, so what keeps clear of it keeps clear of the text.

#include <array>
#include <optional>

#include "platform/core/math.h"

namespace quiver {

class Drawable;
class Mesh;
class RichTextLabel;
class SceneObject;

struct WorldBox {
    Vec3 min{};
    Vec3 max{};

    static WorldBox around(Vec3 centre, Vec3 halfSize) { return {centre - halfSize, centre + halfSize}; }
    // The box of the points; they must not be empty.
    template <size_t N>
    static WorldBox of(const std::array<Vec3, N>& points);

    std::array<Vec3, 8> corners() const;
    Vec3 centre() const { return (min + max) * 0.5f; }
    WorldBox including(const WorldBox& other) const;
    WorldBox including(Vec3 point) const { return including(WorldBox{point, point}); }
    // The box of this one's corners through `world`, an affine matrix.
    WorldBox through(const Mat4& world) const;
};

// A mesh's own box, in its local axes; none for a mesh without vertices.
std::optional<WorldBox> meshBounds(const Mesh& mesh);
// The box a renderer draws in (its localBounds through its object's world matrix): none without a mesh or with an
// empty one.
std::optional<WorldBox> worldBounds(Drawable& drawable);
WorldBox worldBounds(const RichTextLabel& label);
// Every active and enabled MeshRenderer and SkinnedMeshRenderer of the object and its active descendants;
// none when they draw nothing.
std::optional<WorldBox> hierarchyBounds(const SceneObject& object);

template <size_t N>
WorldBox WorldBox::of(const std::array<Vec3, N>& points) {
    WorldBox box{points[0], points[0]};
    for (const Vec3& p : points) box = box.including(p);
    return box;
}

}  // namespace quiver
