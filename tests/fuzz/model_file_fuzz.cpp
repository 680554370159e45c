// libFuzzer target: any bytes as a model file. ModelFile::parse either
// refuses them with a ModelFileError that names the file, or gives meshes,
// nodes, skins and animations whose every index points inside them, which
// the engine's meshes and clips are then made from and posed with (the
// sanitizers watch tinygltf and the accessor reads: both are compiled into
// the engine, so this build instruments them too).

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/anim/model_animations.h"
#include "platform/core/process_state.h"
#include "platform/render/model_mesh.h"
#include "platform/render/skinning.h"
#include "platform/resources/model_file.h"

namespace {

using namespace quiver;

void check(bool holds, const char* what) {
    if (holds) return;
    std::fprintf(stderr, "model_file_fuzz: %s\n", what);
    std::abort();
}

void checkMesh(const ModelFile& file, const ModelMesh& mesh) {
    size_t n = mesh.positions.size();
    check(mesh.normals.size() == n && mesh.colors.size() == n, "per-position data of another length");
    check(mesh.indices.size() % 3 == 0, "an index list that is not triangles");
    for (uint32_t i : mesh.indices) check(i < n, "an index past the positions");
    check(mesh.joints.size() == mesh.weights.size() && (mesh.joints.empty() || mesh.joints.size() == n),
          "joints and weights that do not match the positions");
    if (mesh.joints.empty()) return;
    check(mesh.skin >= 0 && size_t(mesh.skin) < file.skins.size(), "weights without a skin");
    for (const auto& joints : mesh.joints)
        for (uint16_t j : joints) check(j < file.skins[size_t(mesh.skin)].joints.size(), "a joint the skin lacks");
}

void checkAnimations(const ModelFile& file) {
    for (const auto& animation : file.animations)
        for (const auto& track : animation.tracks) {
            check(track.node >= 0 && size_t(track.node) < file.nodes.size(), "a track of a node that is not there");
            check(track.translations.size() == track.times.size() && track.rotations.size() == track.times.size(),
                  "a track whose keys and values differ in number");
            for (size_t k = 1; k < track.times.size(); ++k)
                check(track.times[k] > track.times[k - 1], "key times fall");
        }
}

// The engine's meshes of the file, each posed with every joint at rest.
void poseEveryMesh(const std::shared_ptr<const ModelFile>& file) {
    for (const auto& source : file->meshes) {
        auto mesh = modelMesh(file, source.name);
        if (!mesh->skin) continue;
        Mesh posed = *mesh;
        poseMesh(*mesh, *mesh->skin, std::vector<Mat4>(mesh->skin->jointPaths.size()), posed);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ProcessState::reset();  // the mesh and clip caches keep every file they were given
    std::shared_ptr<const ModelFile> file;
    try {
        file = std::make_shared<const ModelFile>(
            ModelFile::parse(std::string(reinterpret_cast<const char*>(data), size), "models/fuzz.glb"));
    } catch (const ModelFileError& e) {
        check(std::string(e.what()).rfind("models/fuzz.glb", 0) == 0, "a refusal does not name the file");
        return 0;
    }
    for (const auto& mesh : file->meshes) checkMesh(*file, mesh);
    for (size_t i = 0; i < file->nodes.size(); ++i) (void)file->nodePath(int(i));
    checkAnimations(*file);
    poseEveryMesh(file);
    (void)ModelAnimations::of(file);
    return 0;
}
