/*
 * Turns the meshes of a loaded model file into shared engine meshes, linked from fine to coarse.
 * modelMesh picks the source mesh and the file's entry in a process-wide cache; levelsFrom then
 * returns the mesh cached there or builds it along with its coarser levels. Entries are keyed by
 * the file object's address, so the same file loaded as a second object gets meshes of its own.
 */
#include "platform/render/model_mesh.h"

#include <map>
#include <string>

#include "platform/core/process_state.h"

namespace quiver {

namespace {

// "Arrow" -> "Arrow_LOD1", "Arrow_LOD1" -> "Arrow_LOD2".
std::string nextLevelName(const std::string& name) {
    auto at = name.rfind("_LOD");
    // Only one to six digits ending the name count as a level, which keeps stoi within int.
    // "Arrow_LOD" and "Arrow_LODa" simply gain "_LOD1", and leading zeros are dropped:
    // "Arrow_LOD09" gives "Arrow_LOD10".
    if (at != std::string::npos && at + 4 < name.size() && name.size() - (at + 4) <= 6 &&
        name.find_first_not_of("0123456789", at + 4) == std::string::npos)
        return name.substr(0, at) + "_LOD" + std::to_string(std::stoi(name.substr(at + 4)) + 1);
    return name + "_LOD1";
}

std::shared_ptr<const MeshSkin> skinOf(const ModelFile& file, const ModelMesh& source) {
    if (source.skin < 0) return nullptr;
    const ModelSkin& skin = file.skins[size_t(source.skin)];
    auto out = std::make_shared<MeshSkin>();
    // The order of skin.joints must be kept: influences and inverseBindMatrices refer to joints by
    // their place in this list.
    for (int joint : skin.joints) out->jointPaths.push_back(file.nodePath(joint));
    out->inverseBindMatrices = skin.inverseBindMatrices;
    for (size_t i = 0; i < source.joints.size(); ++i) out->influences.push_back({source.joints[i], source.weights[i]});
    return out;
}

std::shared_ptr<Mesh> meshOf(const ModelFile& file, const ModelMesh& source) {
    auto mesh = std::make_shared<Mesh>();
    mesh->name = file.name + "#" + source.name;
    mesh->positions = source.positions;
    mesh->normals = source.normals;
    mesh->colors = source.colors;
    mesh->indices = source.indices;
    mesh->translucent = source.translucent;
    mesh->skin = skinOf(file, source);
    return mesh;
}

// Meshes by file and name; each entry holds its file, so no other file takes its address while cached.
struct FileMeshes {
    std::shared_ptr<const ModelFile> file;
    std::map<std::string, std::shared_ptr<const Mesh>, std::less<>> meshes;
};
using Cache = std::map<const ModelFile*, FileMeshes>;

Cache& cache() {
    static auto* files = [] {
        auto* c = new Cache();
        ProcessState::onReset([c] { c->clear(); });
        return c;
    }();
    return *files;
}

std::shared_ptr<const Mesh> levelsFrom(FileMeshes& made, const ModelMesh& finest) {
    if (auto it = made.meshes.find(finest.name); it != made.meshes.end()) return it->second;
    const ModelFile& file = *made.file;
    auto mesh = meshOf(file, finest);
    if (!mesh->skin)
        if (const ModelMesh* coarser = file.mesh(nextLevelName(finest.name))) {
            // The coarser mesh is cached under its own name on the way, so asking for it directly
            // later gives the same object.
            mesh->coarser = levelsFrom(made, *coarser);
            mesh->coarserBelow = finest.coarserBelow;
        }
    made.meshes[finest.name] = mesh;
    return mesh;
}

}  // namespace

std::shared_ptr<const Mesh> modelMesh(const std::shared_ptr<const ModelFile>& file, std::string_view meshName) {
    if (file->meshes.empty()) throw ModelFileError(file->name + " holds no mesh");
    // The check above makes front() valid for an empty name.
    const ModelMesh* source = meshName.empty() ? &file->meshes.front() : file->mesh(meshName);
    if (!source) {
        std::string names;
        for (const auto& m : file->meshes) names += (names.empty() ? "" : ", ") + m.name;
        throw ModelFileError(file->name + " has no mesh '" + std::string(meshName) + "' (it has " + names + ")");
    }
    FileMeshes& made = cache()[file.get()];
    // Must be set before levelsFrom, which reads the file through this entry.
    made.file = file;
    return levelsFrom(made, *source);
}

}  // namespace quiver
