#pragma once
// The renderer of an animated character model: draws its mesh posed by the
// joints of a skeleton. See Drawable for materials, MeshSkin for the joints.
//
// A mesh with a skin is posed on the CPU into a copy of the mesh that this
// renderer owns, which `mesh` then points at, so the frame renderer draws it
// as any other mesh. Posing is on demand: the first read of `mesh` after a
// frame ended poses it when the pose changed (the joints moved relative to the
// renderer), so a renderer whose mesh nothing reads (every one in a headless
// run) costs nothing: a frame's end is read from FrameTime::stepsEnded. Until the first pose, and for
// a mesh without a skin, the renderer draws the mesh as it is, like a
// MeshRenderer. Joints are found by path below the renderer's parent (the
// object holding the model), once, and again when one of them is destroyed; a
// joint that is not there is logged once and leaves the mesh unposed.
//
// Setting `mesh` to another mesh poses that one once a frame has ended. A copy
// of the renderer (with its object) starts from the mesh the original was
// given, unposed. Posed copies are kept for reuse when their renderer goes, so
// a level's worth of enemies does not leave a mesh behind on every load.
//
// The pose is found from the local placements between the holder and the
// joints (and the renderer's own), not from world matrices: where the holder
// stands does not enter it. So renderers of one mesh whose joints stand alike
// (the enemies of a level playing one animation in step) share one pose,
// found once: the last few poses of each mesh are kept with the placements
// they were found from, and a renderer whose placements match one of them
// takes it as it is. The objects between the holder and the joints are found
// with the joints, and again when one of them is destroyed or hung elsewhere.
//
// Its bounds (localBounds) come from the joints without posing: the rest
// mesh's box of each joint's vertices, found once per mesh, through that
// joint's pose, found once per pose. A vertex lies between its joints' moves
// of it (its weights sum to one), so the boxes' union holds the posed mesh; a
// mesh whose weights do not sum to one is posed and its own box read instead.

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/time.h"
#include "platform/render/drawable.h"
#include "platform/render/world_bounds.h"

namespace quiver {

// The joint matrices of one pose of one mesh, with the placements they were found from (see above).
struct SharedSkinPose;

class SkinnedMeshRenderer : public Behaviour<SkinnedMeshRenderer, Drawable> {
public:
    SkinnedMeshRenderer() { derivesItsMesh(); }
    SkinnedMeshRenderer(const SkinnedMeshRenderer& other);
    SkinnedMeshRenderer& operator=(const SkinnedMeshRenderer&) = delete;
    ~SkinnedMeshRenderer() override;

    std::optional<WorldBox> localBounds() override;
    // The mesh the renderer was given, before posing.
    const std::shared_ptr<const Mesh>& restMesh() const;

protected:
    void attached() override { joinLiveList(); }
    void detached() override;

private:
    // The rest mesh's vertices by joint, for bounds without posing.
    struct JointBoxes {
        std::vector<std::optional<WorldBox>> ofJoint;  // the box of the vertices each joint moves
        std::optional<WorldBox> unmoved;               // vertices no joint moves: they stay where they are
        bool weightsSumToOne = true;
    };

    void bringMeshUpToDate() override;
    // Takes a mesh set from outside and the joints' pose once a frame has ended; notes a pose to apply.
    void updatePose();
    bool drawsPosed() const { return poseToApply_ || (posed_ && mesh.stored() == posed_); }
    const JointBoxes& jointBoxes();
    void takeNewMesh();
    bool findJoints();
    bool readChain();
    bool poseChanged();
    void givePosedBack();

    // The objects a pose is found from: the joints and those between them and the holder, parents first.
    struct Chain {
        Ref<SceneObject> holder;
        std::vector<Ref<SceneObject>> nodes;
        std::vector<int32_t> parentOf;      // index in nodes; -1: the holder
        std::vector<uint32_t> nodeOfJoint;  // index in nodes of each joint
    };

    std::shared_ptr<const Mesh> rest_;
    std::shared_ptr<Mesh> posed_;
    Chain chain_;
    std::shared_ptr<SharedSkinPose> pose_;  // the joint matrices last posed with
    bool jointsMissing_ = false;
    // FrameTime::stepsEnded when the pose was last updated: a renderer made (or copied) waits for a frame to end.
    uint64_t checkedAt_ = FrameTime::current().stepsEnded;
    bool poseToApply_ = false;              // pose_ moved on since the posed copy was last posed
    std::optional<JointBoxes> jointBoxes_;  // of rest_, found on the first bounds read
};

}  // namespace quiver
