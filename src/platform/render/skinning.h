#pragma once
// Skinning on the CPU: a skinned mesh posed by its joints' matrices.
//
// `jointMatrices[j]` takes a vertex from the mesh's rest axes to where joint
// j has moved it, in the axes the posed mesh is drawn in (for a renderer: the
// inverse of its world placement, times the joint's world placement, times
// the joint's inverse bind matrix). Each vertex goes to the weighted sum of
// its joints' matrices applied to it; normals turn with the same sum and are
// made unit length again.

#include <vector>

#include "platform/core/math.h"
#include "platform/render/mesh.h"

namespace quiver {

// `posed` must be a copy of `rest` (same vertex count); only its positions and normals are written.
void poseMesh(const Mesh& rest, const MeshSkin& skin, const std::vector<Mat4>& jointMatrices, Mesh& posed);

// The inverse of a matrix that only rotates, scales and moves (no projection); none for a singular one.
Mat4 inverseAffine(const Mat4& m);

}  // namespace quiver
