#pragma once
// The near clip plane of a view as geometry, and what it cuts.
//
// A view clips away everything nearer than its near plane. Inside the view,
// that is a pyramid from the eye to the near-plane rectangle: whatever
// reaches into it is drawn cut open (a gate's slab filling the screen, a
// label sliced off) or not at all. `NearPlane::reaches` tests a world box
// against that pyramid, rectangle included, so a camera that never lets a
// renderer's bounds reach it never shows a cut. Plain geometry with no GL:
// usable headless. A plane made at a larger distance than the camera's own
// near plane tests a clearance: nothing drawn comes that near in view.

#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/render/world_bounds.h"

namespace quiver {

class Mesh;
class SceneObject;

struct NearPlane {
    Vec3 eye{};
    Vec3 forward{0, 0, 1};
    // Counter-clockwise seen from the eye: bottom left, bottom right, top right, top left.
    std::array<Vec3, 4> corners{};

    // The near plane of a view from `eye` along `rotation`'s +z with +y up: vertical field of view in
    // degrees, the near distance, and the screen's width over its height.
    static NearPlane of(Vec3 eye, Quat rotation, float fieldOfView, float nearDistance, float aspect);

    // True when `box` reaches into the space between the eye and the rectangle (touching counts).
    bool reaches(const WorldBox& box) const;
};

struct NearPlaneCut {
    Ref<SceneObject> object;
    std::string what;  // "MeshRenderer on 'Gate +5/Panel'", for a failure message
    WorldBox bounds;
};

// Finds, frame by frame, the renderers a near plane cuts: every active and enabled MeshRenderer and
// SkinnedMeshRenderer with a mesh (a background, drawn by the Gradient shader behind the scene, excepted)
// and every active world label with text.
class NearPlaneCheck {
public:
    std::vector<NearPlaneCut> cuts(const NearPlane& plane);

private:
    const WorldBox& meshBox(const std::shared_ptr<const Mesh>& mesh);

    // Meshes are immutable once shared; holding them keeps each address theirs.
    std::map<std::shared_ptr<const Mesh>, WorldBox> meshBoxes_;
};

}  // namespace quiver
