#pragma once
// The engine's meshes from model files (resources/model_file.h).
//
// A model mesh keeps the file's positions, normals, colours and triangles; a
// skinned one carries its MeshSkin, with joint paths from the file's nodes.
// The meshes named like it with "_LOD1", "_LOD2", ... after its name are its
// coarser levels, each given way to below the finer one's `coarserBelow`
// (skinned meshes have none: only the finest level is posed). Each mesh is made
// once per process, so renderers naming it share it and batch together.

#include <memory>
#include <string_view>

#include "platform/render/mesh.h"
#include "platform/resources/model_file.h"

namespace quiver {

// The mesh of that name in the file, its first mesh for an empty name; throws ModelFileError when there is none.
std::shared_ptr<const Mesh> modelMesh(const std::shared_ptr<const ModelFile>& file, std::string_view meshName);

}  // namespace quiver
