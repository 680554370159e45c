#include "platform/render/skinned_mesh_renderer.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "platform/core/log.h"
#include "platform/core/process_state.h"
#include "platform/core/scene_object.h"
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

}  // namespace

SkinnedMeshRenderer::SkinnedMeshRenderer(const SkinnedMeshRenderer& other) : Behaviour(other), Drawable(other) {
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

void SkinnedMeshRenderer::afterEveryFrame() { frameEnded_ = true; }

void SkinnedMeshRenderer::bringMeshUpToDate() {
    updatePose();
    if (!poseToApply_) return;
    poseToApply_ = false;
    if (!posed_) posed_ = PosedMeshes::get().take(rest_);
    poseMesh(*rest_, *rest_->skin, pose_, *posed_);
    ++posed_->revision;
    mesh = posed_;
}

void SkinnedMeshRenderer::updatePose() {
    if (!frameEnded_) return;
    frameEnded_ = false;
    if (!mesh.stored()) return;
    if (mesh.stored() != posed_) takeNewMesh();
    if (!rest_ || !rest_->skin || jointsMissing_ || !findJoints() || !poseChanged()) return;
    poseToApply_ = true;
}

std::optional<WorldBox> SkinnedMeshRenderer::localBounds() {
    updatePose();
    if (!drawsPosed()) return mesh.stored() ? meshBounds(*mesh.stored()) : std::nullopt;
    const JointBoxes& boxes = jointBoxes();
    if (!boxes.weightsSumToOne) return meshBounds(*mesh);  // poses it
    std::optional<WorldBox> box = boxes.unmoved;
    for (size_t j = 0; j < boxes.ofJoint.size() && j < pose_.size(); ++j) {
        if (!boxes.ofJoint[j]) continue;
        WorldBox moved = boxes.ofJoint[j]->through(pose_[j]);
        box = box ? box->including(moved) : moved;
    }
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
    joints_.clear();
    pose_.clear();
    jointsMissing_ = false;
    poseToApply_ = false;
    jointBoxes_.reset();
}

bool SkinnedMeshRenderer::findJoints() {
    const MeshSkin& skin = *rest_->skin;
    bool alive = joints_.size() == skin.jointPaths.size();
    for (const auto& joint : joints_) alive = alive && bool(joint);
    if (alive) return true;
    Ref<SceneObject> holder = sceneObject().parent() ? sceneObject().parent() : object();
    joints_.clear();
    for (const auto& path : skin.jointPaths) {
        Ref<SceneObject> joint = holder->findChild(path);
        if (!joint) {
            Log::error("SkinnedMeshRenderer on '" + sceneObject().name + "': joint '" + path + "' of " + rest_->name +
                       " is not below '" + holder->name + "'; the mesh is drawn unposed");
            jointsMissing_ = true;
            joints_.clear();
            return false;
        }
        joints_.push_back(joint);
    }
    pose_.clear();
    return true;
}

bool SkinnedMeshRenderer::poseChanged() {
    const MeshSkin& skin = *rest_->skin;
    Mat4 toRenderer = inverseAffine(transform().localToWorld());
    bool changed = pose_.size() != joints_.size();
    pose_.resize(joints_.size());
    for (size_t j = 0; j < joints_.size(); ++j) {
        Mat4 bind = j < skin.inverseBindMatrices.size() ? skin.inverseBindMatrices[j] : Mat4{};
        Mat4 m = toRenderer * joints_[j]->transform().localToWorld() * bind;
        changed = changed || !std::equal(std::begin(m.m), std::end(m.m), std::begin(pose_[j].m));
        pose_[j] = m;
    }
    return changed;
}

void SkinnedMeshRenderer::givePosedBack() {
    if (!posed_) return;
    PosedMeshes::get().giveBack(rest_, std::move(posed_));
    posed_.reset();
}

}  // namespace quiver
