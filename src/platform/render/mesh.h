#pragma once
// Triangle meshes: vertex positions, normals, and indices in threes.
//
// Triangles are wound counter-clockwise when seen from the side their normals
// face, so back-face culling keeps the outside.
//
// The primitive shapes are generated once per process and shared; a mesh's
// identity (its pointer) is what the frame renderer batches by. All of them
// are centred on the origin with y up:
//   box       1 x 1 x 1
//   sphere    diameter 1
//   cylinder  diameter 1, height 1, along y
//   cone      base diameter 1 at y = -0.5, apex at y = 0.5
//   capsule   diameter 1, height 2, along y
//   plane     1 x 1 in x and z, facing +y
//   arrow     length 1 along y, tip at y = 0.5: a round shaft and a conical head
//
// Levels of detail: a mesh may name a coarser stand-in, drawn instead of it
// when its bounding sphere covers less than `coarserBelow` of the view's
// height; the stand-in may have one of its own. The round primitives come
// with a chain of fewer segments; the arrow's last level is a flat outline.
//
// Meshes from model files (model_mesh.h) also carry a colour per vertex, which
// the material's colour tints, may be translucent (drawn blended by their
// colours' alpha), and may be skinned: a skinned mesh's vertices follow the
// joints of a skeleton (MeshSkin), posed by a SkinnedMeshRenderer into a copy
// of its own. A mesh whose positions change after it was first drawn, or
// after its bounds were first read (meshBounds, world_bounds.h), moves its
// `revision` on, so the frame renderer uploads it again and its bounds are
// found again.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/math.h"
#include "platform/render/mesh_skin.h"

namespace quiver {

enum class MeshShape { Box, Sphere, Cylinder, Cone, Capsule, Plane, Arrow };

// The box of a mesh's positions as meshBounds (world_bounds.h) last found it, with the revision and the
// positions it was found for. A copied mesh starts without one: a copy whose positions are changed before
// it is shared finds its own.
class FoundMeshBounds {
public:
    FoundMeshBounds() = default;
    FoundMeshBounds(const FoundMeshBounds&) {}
    FoundMeshBounds& operator=(const FoundMeshBounds&) {
        positions = nullptr;
        return *this;
    }

    Vec3 min{};
    Vec3 max{};
    uint32_t revision = 0;
    const Vec3* positions = nullptr;  // the positions' storage it was found over; none until found
    size_t count = 0;
};

class Mesh {
public:
    std::string name;
    std::vector<Vec3> positions;
    std::vector<Vec3> normals;  // one per position, unit length
    std::vector<uint32_t> indices;
    std::vector<Color> colors;  // one per position, or none: white
    std::shared_ptr<const Mesh> coarser;
    float coarserBelow = 0;  // fraction of the view's height
    std::shared_ptr<const MeshSkin> skin;
    bool translucent = false;
    uint32_t revision = 0;
    mutable FoundMeshBounds foundBounds;  // meshBounds' cache; see FoundMeshBounds

    size_t triangleCount() const { return indices.size() / 3; }
    // The level of `mesh` to draw when its bounding sphere covers `heightFraction` of the view's height.
    static const std::shared_ptr<const Mesh>& levelFor(const std::shared_ptr<const Mesh>& mesh, float heightFraction);

    static std::shared_ptr<const Mesh> primitive(MeshShape shape);
    // "box", "sphere", "cylinder", "cone", "capsule", "plane", "arrow"; empty for any other name.
    static std::optional<MeshShape> shapeNamed(std::string_view name);
    static const char* shapeName(MeshShape shape);
};

}  // namespace quiver
