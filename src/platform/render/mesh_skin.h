#pragma once
// How a skinned mesh's vertices follow a skeleton's joints.
//
// The joints are scene objects, found by their paths ("Rig/Hips/Spine") below
// the object that holds the model: the parent of the object the mesh is drawn
// on. Each vertex follows up to four joints by weights summing to one; a joint
// moves a vertex by its placement relative to that object now, times the
// inverse of its placement when the mesh was bound (`inverseBindMatrices`).

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/math.h"

namespace quiver {

struct MeshSkin {
    struct Influence {
        std::array<uint16_t, 4> joints{};  // indices into jointPaths
        std::array<float, 4> weights{};
    };

    std::vector<std::string> jointPaths;
    std::vector<Mat4> inverseBindMatrices;  // one per joint
    std::vector<Influence> influences;      // one per position of the mesh
};

}  // namespace quiver
