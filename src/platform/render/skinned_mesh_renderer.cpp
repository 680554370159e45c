#include "platform/render/skinned_mesh_renderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <map>

#include "platform/core/log.h"
#include "platform/core/process_state.h"
#include "platform/core/scene_object.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/render/skinning.h"

namespace quiver {

namespace {

// Posed copies no renderer uses, by the mesh they were copied from. The frame renderer keeps GPU buffers for
// every mesh it has drawn, so a new renderer of the same mesh takes one of these rather than making another.
class PosedMeshes {
public:
    static PosedMeshes& get() { return processWide(&PosedMeshes::clear); }

    std::shared_ptr<Mesh> take(const std::shared_ptr<const Mesh>& rest) {
        auto& spare = spares_[rest.get()];
        spare.rest = rest;
        if (spare.meshes.empty()) return std::make_shared<Mesh>(*rest);
        auto mesh = std::move(spare.meshes.back());
        spare.meshes.pop_back();
        return mesh;
    }
    void giveBack(const std::shared_ptr<const Mesh>& rest, std::shared_ptr<Mesh> mesh) {
        auto& spare = spares_[rest.get()];
        spare.rest = rest;  // held, so that no other mesh takes its address while its copies wait here
        spare.meshes.push_back(std::move(mesh));
    }

private:
    friend struct ::quiver::ProcessWideAccess;
    PosedMeshes() = default;
    void clear() { spares_.clear(); }

    struct Spares {
        std::shared_ptr<const Mesh> rest;
        std::vector<std::shared_ptr<Mesh>> meshes;
    };
    std::map<const Mesh*, Spares> spares_;
};

// A transform's placement in its parent's axes.
struct LocalPlacement {
    Vec3 position;
    Quat rotation;
    Vec3 scale{1, 1, 1};

    static LocalPlacement of(const Transform& t) { return {t.localPosition(), t.localRotation(), t.localScale()}; }
    Mat4 matrix() const { return Mat4::trs(position, rotation, scale); }
};
static_assert(sizeof(LocalPlacement) == 10 * sizeof(float), "placements are compared as bytes");

// Bit for bit: the same bits give the same matrices, and a compare of bytes costs a fraction of one of numbers.
// Placements alike only as numbers (zeros of either sign) find a pose of their own, alike too.
bool samePlacements(const std::vector<LocalPlacement>& a, const std::vector<LocalPlacement>& b) {
    return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(LocalPlacement)) == 0;
}

bool samePose(const std::vector<Mat4>& a, const std::vector<Mat4>& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](const Mat4& x, const Mat4& y) {
               return std::equal(std::begin(x.m), std::end(x.m), std::begin(y.m));
           });
}

}  // namespace

struct SharedSkinPose {
    // What the matrices were found from: the chain's shape and the placements, the renderer's own first.
    std::vector<int32_t> parentOf;
    std::vector<uint32_t> nodeOfJoint;
    std::vector<LocalPlacement> placements;
    std::vector<Mat4> matrices;
    std::optional<std::optional<WorldBox>> bounds;  // the posed mesh's, found on the first read

    bool foundFrom(const std::vector<int32_t>& parents, const std::vector<uint32_t>& joints,
                   const std::vector<LocalPlacement>& placed) const {
        return samePlacements(placements, placed) && parentOf == parents && nodeOfJoint == joints;
    }
    // Each node's placement in the holder's axes, parents first, then each joint's matrix in the renderer's axes.
    void findMatrices(const MeshSkin& skin) {
        std::vector<Mat4> inHolder(parentOf.size());
        for (size_t i = 0; i < parentOf.size(); ++i) {
            Mat4 local = placements[i + 1].matrix();
            inHolder[i] = parentOf[i] < 0 ? local : inHolder[size_t(parentOf[i])] * local;
        }
        Mat4 toRenderer = inverseAffine(placements[0].matrix());
        matrices.resize(nodeOfJoint.size());
        for (size_t j = 0; j < nodeOfJoint.size(); ++j) {
            Mat4 bind = j < skin.inverseBindMatrices.size() ? skin.inverseBindMatrices[j] : Mat4{};
            matrices[j] = toRenderer * inHolder[nodeOfJoint[j]] * bind;
        }
    }
};

namespace {

// The last few poses of each mesh, most recently used first: renderers whose joints stand alike take one pose.
class SharedSkinPoses {
public:
    static SharedSkinPoses& get() { return processWide(&SharedSkinPoses::clear); }

    // Scratch space for the placements a renderer reads, kept from call to call.
    std::vector<LocalPlacement>& placements() { return placements_; }

    std::shared_ptr<SharedSkinPose> find(const std::shared_ptr<const Mesh>& rest, const std::vector<int32_t>& parentOf,
                                         const std::vector<uint32_t>& nodeOfJoint) {
        Kept& kept = byMesh_[rest.get()];
        if (!kept.rest) kept.rest = rest;  // held, so that no other mesh takes its address while its poses are kept
        auto& poses = kept.poses;
        for (size_t i = 0; i < poses.size(); ++i) {
            if (!poses[i]->foundFrom(parentOf, nodeOfJoint, placements_)) continue;
            std::rotate(poses.begin(), poses.begin() + std::ptrdiff_t(i), poses.begin() + std::ptrdiff_t(i) + 1);
            return poses.front();
        }
        auto pose = std::make_shared<SharedSkinPose>();
        pose->parentOf = parentOf;
        pose->nodeOfJoint = nodeOfJoint;
        pose->placements = placements_;
        pose->findMatrices(*rest->skin);
        if (poses.size() == kKept) poses.pop_back();
        poses.insert(poses.begin(), pose);
        return pose;
    }

private:
    friend struct ::quiver::ProcessWideAccess;
    SharedSkinPoses() = default;
    void clear() { byMesh_.clear(); }

    // Enough for a level's enemies in a few different steps of their animations.
    static constexpr size_t kKept = 16;
    struct Kept {
        std::shared_ptr<const Mesh> rest;
        std::vector<std::shared_ptr<SharedSkinPose>> poses;
    };
    std::map<const Mesh*, Kept> byMesh_;
    std::vector<LocalPlacement> placements_;
};

}  // namespace

SkinnedMeshRenderer::SkinnedMeshRenderer(const SkinnedMeshRenderer& other) : Behaviour(other) {
    derivesItsMesh();
    if (other.posed_ && mesh.stored() == other.posed_) mesh = other.rest_;
}

const std::shared_ptr<const Mesh>& SkinnedMeshRenderer::restMesh() const {
    mesh.current();  // takes a mesh set from outside once a frame has ended, as posing does
    return rest_;
}

SkinnedMeshRenderer::~SkinnedMeshRenderer() { givePosedBack(); }

void SkinnedMeshRenderer::detached() {
    leaveLiveList();
    givePosedBack();
    poseToApply_ = false;
    if (rest_) mesh = rest_;
}

void SkinnedMeshRenderer::bringMeshUpToDate() {
    updatePose();
    if (!poseToApply_) return;
    poseToApply_ = false;
    if (!posed_) posed_ = PosedMeshes::get().take(rest_);
    poseMesh(*rest_, *rest_->skin, pose_->matrices, *posed_);
    ++posed_->revision;
    mesh = posed_;
}

void SkinnedMeshRenderer::updatePose() {
    uint64_t ended = FrameTime::current().stepsEnded;
    if (ended == checkedAt_) return;
    checkedAt_ = ended;
    if (!mesh.stored()) return;
    if (mesh.stored() != posed_) takeNewMesh();
    if (!rest_ || !rest_->skin || jointsMissing_) return;
    if (!readChain() && (!findJoints() || !readChain())) return;
    if (poseChanged()) poseToApply_ = true;
}

std::optional<WorldBox> SkinnedMeshRenderer::localBounds() {
    updatePose();
    if (!drawsPosed()) return mesh.stored() ? meshBounds(*mesh.stored()) : std::nullopt;
    const JointBoxes& boxes = jointBoxes();
    if (!boxes.weightsSumToOne) return meshBounds(*mesh);  // poses it
    if (pose_->bounds) return *pose_->bounds;
    const std::vector<Mat4>& pose = pose_->matrices;
    std::optional<WorldBox> box = boxes.unmoved;
    for (size_t j = 0; j < boxes.ofJoint.size() && j < pose.size(); ++j) {
        if (!boxes.ofJoint[j]) continue;
        WorldBox moved = boxes.ofJoint[j]->through(pose[j]);
        box = box ? box->including(moved) : moved;
    }
    pose_->bounds = box;
    return box;
}

// A vertex's weights count when positive and on a joint the skin has, as posing counts them.
const SkinnedMeshRenderer::JointBoxes& SkinnedMeshRenderer::jointBoxes() {
    if (jointBoxes_) return *jointBoxes_;
    const MeshSkin& skin = *rest_->skin;
    JointBoxes boxes;
    boxes.ofJoint.resize(skin.jointPaths.size());
    auto include = [](std::optional<WorldBox>& box, Vec3 p) { box = box ? box->including(p) : WorldBox{p, p}; };
    for (size_t i = 0; i < rest_->positions.size(); ++i) {
        Vec3 p = rest_->positions[i];
        if (i >= skin.influences.size()) {
            include(boxes.unmoved, p);
            continue;
        }
        const MeshSkin::Influence& influence = skin.influences[i];
        float sum = 0;
        for (size_t k = 0; k < 4; ++k) {
            if (!(influence.weights[k] > 0) || influence.joints[k] >= boxes.ofJoint.size()) continue;
            sum += influence.weights[k];
            include(boxes.ofJoint[influence.joints[k]], p);
        }
        if (std::abs(sum - 1) > 1e-3f) boxes.weightsSumToOne = false;
    }
    jointBoxes_ = std::move(boxes);
    return *jointBoxes_;
}

// `mesh` was set from outside: pose that one from now on.
void SkinnedMeshRenderer::takeNewMesh() {
    if (mesh.stored() == rest_ && !posed_) return;
    givePosedBack();
    rest_ = mesh.stored();
    chain_ = {};
    pose_.reset();
    jointsMissing_ = false;
    poseToApply_ = false;
    jointBoxes_.reset();
}

// Reads the placements a pose is found from, the renderer's own first, into the shared scratch, while checking that
// the chain stands as it was found: the joints and every object between them and the holder alive and hung as they
// were, and the renderer still hanging from the holder. False when it does not stand.
bool SkinnedMeshRenderer::readChain() {
    auto& placements = SharedSkinPoses::get().placements();
    placements.clear();
    if (chain_.nodeOfJoint.size() != rest_->skin->jointPaths.size() || !chain_.holder) return false;
    Ref<SceneObject> parent = sceneObject().parent();
    bool ownHolder = !parent;
    if (ownHolder ? !(chain_.holder == object()) : !(parent == chain_.holder)) return false;
    placements.push_back(ownHolder ? LocalPlacement{} : LocalPlacement::of(transform()));
    for (size_t i = 0; i < chain_.nodes.size(); ++i) {
        const SceneObject* node = chain_.nodes[i].get();
        const Ref<SceneObject>& above = chain_.parentOf[i] < 0 ? chain_.holder
                                                               : chain_.nodes[size_t(chain_.parentOf[i])];
        if (!node || !(node->parent() == above)) return false;
        placements.push_back(LocalPlacement::of(node->transform()));
    }
    return true;
}

bool SkinnedMeshRenderer::findJoints() {
    const MeshSkin& skin = *rest_->skin;
    Ref<SceneObject> holder = sceneObject().parent() ? sceneObject().parent() : object();
    chain_ = {};  // the last pose stays until the new chain's is found: a pose found again alike is no change
    chain_.holder = holder;
    // A node's index in the chain, its parents added first.
    std::function<int32_t(const Ref<SceneObject>&)> indexOf = [&](const Ref<SceneObject>& node) -> int32_t {
        if (node == holder) return -1;
        for (size_t i = 0; i < chain_.nodes.size(); ++i)
            if (chain_.nodes[i] == node) return int32_t(i);
        int32_t parent = indexOf(node->parent());
        chain_.nodes.push_back(node);
        chain_.parentOf.push_back(parent);
        return int32_t(chain_.nodes.size() - 1);
    };
    for (const auto& path : skin.jointPaths) {
        Ref<SceneObject> joint = holder->findChild(path);
        if (!joint) {
            Log::error("SkinnedMeshRenderer on '" + sceneObject().name + "': joint '" + path + "' of " + rest_->name +
                       " is not below '" + holder->name + "'; the mesh is drawn unposed");
            jointsMissing_ = true;
            chain_ = {};
            return false;
        }
        chain_.nodeOfJoint.push_back(uint32_t(indexOf(joint)));
    }
    return true;
}

// From the placements readChain() left in the scratch.
bool SkinnedMeshRenderer::poseChanged() {
    auto& poses = SharedSkinPoses::get();
    // Nothing moved since the last pose: it is the one a lookup would find.
    if (pose_ && pose_->foundFrom(chain_.parentOf, chain_.nodeOfJoint, poses.placements())) return false;
    auto pose = poses.find(rest_, chain_.parentOf, chain_.nodeOfJoint);
    bool changed = !pose_ || (pose != pose_ && !samePose(pose->matrices, pose_->matrices));
    pose_ = std::move(pose);
    return changed;
}

void SkinnedMeshRenderer::givePosedBack() {
    if (!posed_) return;
    PosedMeshes::get().giveBack(rest_, std::move(posed_));
    posed_.reset();
}

}  // namespace quiver
