/*
 * Builds the pyramid between a view's eye and its near-plane rectangle, and lists the drawn things
 * whose world boxes reach into it. NearPlane::of places the corners, and reaches compares a box
 * with the pyramid by looking for an axis that separates them. NearPlaneCheck::cuts runs that test
 * first over the drawables, whose mesh boxes are carried through their transforms, and then over
 * the world labels.
 */
#include "platform/render/near_plane.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <typeinfo>

#include "platform/core/scene_object.h"
#include "platform/core/world.h"
#include "platform/render/drawable.h"
#include "platform/render/mesh.h"
#include "platform/render/skinned_mesh_renderer.h"
#include "platform/ui/rich_text_label.h"

namespace quiver {
namespace {

// The range that points cover along an axis. It starts inverted, so the first point sets both
// ends.
struct Interval {
    float low = std::numeric_limits<float>::max();
    float high = std::numeric_limits<float>::lowest();
};

template <size_t N>
Interval project(const std::array<Vec3, N>& points, Vec3 axis) {
    Interval out;
    for (const Vec3& p : points) {
        float d = dot(p, axis);
        out.low = std::min(out.low, d);
        out.high = std::max(out.high, d);
    }
    return out;
}

// Two convex hulls given by their points overlap unless one of `axes` separates them.
template <size_t A, size_t B>
bool overlapOn(const std::array<Vec3, A>& a, const std::array<Vec3, B>& b, const std::vector<Vec3>& axes) {
    // Leaving out an axis can only report an overlap too many, never miss one.
    for (const Vec3& axis : axes) {
        // The cross of (nearly) parallel unit edges points nowhere in particular: no axis.
        if (axis.length() < 1e-4f) continue;
        Interval i = project(a, axis), j = project(b, axis);
        // Strict comparisons let touching count as overlap: ranges 0 to 1 and 1 to 2 are not
        // separated.
        if (i.high < j.low || j.high < i.low) return false;
    }
    return true;
}

bool isBackground(const Drawable& drawable) {
    return drawable.materialCount() > 0 && drawable.drawnMaterial(0) && drawable.drawnMaterial(0)->shader == "Gradient";
}

// Walks up to the root, putting each parent's name in front, as in "Gate/Panel".
std::string pathOf(const SceneObject& object) {
    std::string path = object.name;
    for (Ref<SceneObject> up = object.parent(); up; up = up->parent()) path = up->name + "/" + path;
    return path;
}

std::string describe(const Component& component, const char* kind) {
    return std::string(kind) + " on '" + pathOf(component.sceneObject()) + "'";
}

}  // namespace

NearPlane NearPlane::of(Vec3 eye, Quat rotation, float fieldOfView, float nearDistance, float aspect) {
    Quat r = rotation.normalized();
    Vec3 right = r * Vec3{1, 0, 0}, up = r * Vec3{0, 1, 0}, forward = r * Vec3{0, 0, 1};
    // The clamp keeps the tangent finite and positive. A 60 degree view with its near plane at 0.3
    // gives a half height of 0.3 * tan(30°) = 0.173, and at an aspect of 16:9 a half width of
    // 0.308.
    float halfHeight = nearDistance * std::tan(std::clamp(fieldOfView, 1.0f, 179.0f) * kDegreesToRadians * 0.5f);
    float halfWidth = halfHeight * aspect;
    Vec3 centre = eye + forward * nearDistance;
    NearPlane plane;
    plane.eye = eye;
    plane.forward = forward;
    // reaches depends on this order: corner 0 to 1 is the horizontal edge, 0 to 3 the vertical
    // one, and neighbours in the array span a side face with the eye.
    plane.corners = {centre - right * halfWidth - up * halfHeight, centre + right * halfWidth - up * halfHeight,
                     centre + right * halfWidth + up * halfHeight, centre - right * halfWidth + up * halfHeight};
    return plane;
}

// Separating axes of a box and a pyramid: the box's faces, the pyramid's faces, and the crosses of
// the box's edges with the pyramid's.
bool NearPlane::reaches(const WorldBox& box) const {
    std::array<Vec3, 5> pyramid{eye, corners[0], corners[1], corners[2], corners[3]};
    const Vec3 boxAxes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    // Unit edges make the length of their cross the sine of the angle between them, which is what
    // overlapOn's threshold measures. A zero vector stays zero here instead of dividing by zero,
    // and is skipped there.
    auto unit = [](Vec3 v) { return v / std::max(v.length(), 1e-30f); };
    // Opposite sides of the rectangle are parallel, so two of them stand for four. With the four
    // edges from the eye that makes six directions, and 3 + 1 + 4 + 3 * 6 = 26 axes in all.
    std::vector<Vec3> edges{unit(corners[1] - corners[0]), unit(corners[3] - corners[0])};
    for (const Vec3& c : corners) edges.push_back(unit(c - eye));
    std::vector<Vec3> axes(std::begin(boxAxes), std::end(boxAxes));
    axes.push_back(forward);
    for (size_t i = 0; i < 4; ++i) axes.push_back(unit(cross(corners[i] - eye, corners[(i + 1) % 4] - eye)));
    for (const Vec3& a : boxAxes)
        for (const Vec3& e : edges) axes.push_back(cross(a, e));
    return overlapOn(pyramid, box.corners(), axes);
}

const WorldBox& NearPlaneCheck::meshBox(const std::shared_ptr<const Mesh>& mesh) {
    auto found = meshBoxes_.find(mesh);
    if (found == meshBoxes_.end()) found = meshBoxes_.emplace(mesh, *meshBounds(*mesh)).first;
    return found->second;
}

std::vector<NearPlaneCut> NearPlaneCheck::cuts(const NearPlane& plane) {
    std::vector<NearPlaneCut> found;
    for (Drawable* drawable : Drawable::all()) {
        Component& component = drawable->component();
        // Meshes without positions must be passed over before meshBox, which dereferences the
        // result of meshBounds unchecked.
        if (!component.isActiveAndEnabled() || !drawable->mesh || drawable->mesh->positions.empty()) continue;
        if (isBackground(*drawable)) continue;
        WorldBox box = meshBox(drawable->mesh).through(component.transform().localToWorld());
        // Only boxes are compared, so a reported mesh may itself still clear the pyramid.
        if (!plane.reaches(box)) continue;
        // typeid matches the exact class, so a drawable of any other type is described as a
        // MeshRenderer.
        const char* kind = typeid(component) == typeid(SkinnedMeshRenderer) ? "SkinnedMeshRenderer" : "MeshRenderer";
        found.push_back({component.sceneObject().self(), describe(component, kind), box});
    }
    for (const auto& ref : World::get().componentsInOrder()) {
        auto* label = dynamic_cast<RichTextLabel*>(ref.get());
        if (!label || !label->inWorld || !label->isActiveAndEnabled() || label->text.empty()) continue;
        WorldBox box = worldBounds(*label);
        if (plane.reaches(box)) found.push_back({label->sceneObject().self(), describe(*label, "world label"), box});
    }
    return found;
}

}  // namespace quiver
