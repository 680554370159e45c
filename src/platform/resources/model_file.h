#pragma once
// A model file: glTF 2.0 binary (.glb), read into plain data that the
// renderers (meshes, skins) and the animator (clips) turn into their own.
//
// What is read, and how:
//   meshes      each glTF mesh by name, its triangle primitives joined into
//               one list; positions and normals in the mesh's own axes (the
//               node that places a mesh is not applied); colours are COLOR_0
//               (float or normalised unsigned byte or short; white without)
//               times the primitive material's base colour, turned from
//               glTF's linear values into the display values the engine's
//               colours are; `translucent` when a material's alphaMode is
//               BLEND; `coarserBelow` from the mesh's extras; JOINTS_0 and
//               WEIGHTS_0 of a skinned mesh, with the skin of the first node
//               that draws it.
//   nodes       name, parent and rest pose (translation, rotation; scale is
//               kept but the engine's clips do not play it). A node's path is
//               the names from its root node down, "Rig/Hips/Spine": where a
//               scene object of that name is found below the object that
//               holds the model.
//   skins       joints (node indices) and their inverse bind matrices.
//   animations  by name, one track per animated node: translation and
//               rotation sampled at the union of their key times (linear;
//               STEP keys held; CUBICSPLINE keys taken at their values), each
//               part the node's rest value when the animation does not move
//               it; `loop` from the animation's extras.
//
// A file that is not such a model, or that points outside its own data, is a
// ModelFileError naming what is wrong. Nothing is read from outside the file
// (no external buffers or images).

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/math.h"

namespace quiver {

class ModelFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct ModelMesh {
    std::string name;
    std::vector<Vec3> positions;
    std::vector<Vec3> normals;  // one per position, unit length (made from the faces when the file has none)
    std::vector<Color> colors;  // one per position
    std::vector<uint32_t> indices;
    std::vector<std::array<uint16_t, 4>> joints;  // per position, indices into the skin's joints; empty: not skinned
    std::vector<std::array<float, 4>> weights;    // per position, summing to 1
    int skin = -1;
    bool translucent = false;
    float coarserBelow = 0;
};

struct ModelNode {
    std::string name;
    int parent = -1;
    Vec3 translation;
    Quat rotation;
    Vec3 scale = Vec3::one();
};

struct ModelSkin {
    std::vector<int> joints;  // node indices
    std::vector<Mat4> inverseBindMatrices;
};

struct ModelTrack {
    int node = -1;
    std::vector<float> times;  // ascending, from the animation's start
    std::vector<Vec3> translations;
    std::vector<Quat> rotations;
};

struct ModelAnimation {
    std::string name;
    bool loop = false;
    std::vector<ModelTrack> tracks;
};

class ModelFile {
public:
    std::string name;  // what errors and meshes are named by: the content path
    std::vector<ModelMesh> meshes;
    std::vector<ModelNode> nodes;
    std::vector<ModelSkin> skins;
    std::vector<ModelAnimation> animations;

    // Throws ModelFileError.
    static ModelFile parse(const std::string& bytes, std::string name);
    static ModelFile read(const std::filesystem::path& file, std::string name);

    // Null when there is no mesh of that name.
    const ModelMesh* mesh(std::string_view meshName) const;
    std::string nodePath(int node) const;

    // The file under content/ at `contentPath`, read once per process.
    static std::shared_ptr<const ModelFile> load(const std::filesystem::path& file, const std::string& contentPath);
};

}  // namespace quiver
