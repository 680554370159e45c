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

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/math.h"

namespace quiver {

enum class MeshShape { Box, Sphere, Cylinder, Cone, Capsule, Plane };

class Mesh {
public:
    std::string name;
    std::vector<Vec3> positions;
    std::vector<Vec3> normals;  // one per position, unit length
    std::vector<uint32_t> indices;

    size_t triangleCount() const { return indices.size() / 3; }

    static std::shared_ptr<const Mesh> primitive(MeshShape shape);
    // "box", "sphere", "cylinder", "cone", "capsule", "plane"; empty for any other name.
    static std::optional<MeshShape> shapeNamed(std::string_view name);
    static const char* shapeName(MeshShape shape);
};

}  // namespace quiver
