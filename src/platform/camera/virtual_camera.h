#pragma once
// VirtualCamera: a camera rig that the camera brain may make live. It has a
// priority, an optional follow target with an offset and per-axis damping,
// and an optional look-at target.
//
// The pipeline that computes the rig's state runs in four stages, in order:
//   Body (0)      position: the follow target's world position plus
//                 followOffset, damped per axis; with no live follow target,
//                 the rig's own world position;
//   Aim (1)       orientation: towards the look-at target from the position
//                 so far; with none, the rig's own world rotation;
//   Noise (2)     nothing of its own;
//   Finalize (3)  nothing of its own.
// After each stage, every enabled CameraExtension on the rig's object (in
// component order) may change the state. When the pipeline ends, the raw
// position and orientation are written to the rig's own transform, so a rig
// whose target is gone stays where it was.
//
// When it runs: only the camera brain runs it, in its update (engine phase
// 10), once a frame for the live camera and, during a blend, for the outgoing
// camera while that one is still a live candidate. A rig that the brain did
// not compute in the previous update starts again without damping: its Body
// stage puts it straight on its target.

#include <cstdint>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"

namespace quiver {

enum class CameraStage { Body = 0, Aim = 1, Noise = 2, Finalize = 3 };

class CameraExtension;

struct CameraState {
    // Kept from one computation to the next: damping starts from it.
    Vec3 rawPosition{};
    Quat rawOrientation{};
    // Offsets that extensions may add for this frame only (shakes, nudges);
    // cleared at the start of each computation and never written to the rig.
    Vec3 correction{};
    Quat orientationCorrection{};

    Vec3 finalPosition() const { return rawPosition + correction; }
    Quat finalOrientation() const { return (rawOrientation * orientationCorrection).normalized(); }
};

class VirtualCamera final : public Behaviour<VirtualCamera> {
public:
    // The live candidate with the highest priority drives the view.
    int priority = 10;
    Ref<SceneObject> follow;
    // Added to the follow target's world position, in world axes.
    Vec3 followOffset{};
    // Per axis, the seconds in which the rig closes 99% of the gap to where
    // its target puts it; 0 follows at once.
    Vec3 damping{};
    Ref<SceneObject> lookAt;
    // Seconds of the blend to this camera when it goes live; below 0, the brain's defaultBlend.
    float blendIn = -1;

    void onEnable() override;

    const CameraState& state() const { return state_; }
    // Larger for a more recent activation; breaks priority ties.
    uint64_t activationOrder() const { return activation_; }
    // Enabled, loaded and active in hierarchy.
    bool isLiveCandidate() const { return isActiveAndEnabled(); }

    // Brain side. `continuous`: the rig was computed in the previous update,
    // so damping applies.
    void computeState(float deltaTime, bool continuous);

protected:
    void attached() override;
    void detached() override;

private:
    void positionBody(float deltaTime, bool continuous);
    void aim();
    // False when an extension destroyed this rig; stop touching it then.
    bool runExtensions(CameraStage stage, float deltaTime);

    CameraState state_;
    uint64_t activation_ = 0;
    std::vector<Ref<CameraExtension>> extensions_;  // the object's, in component order
    uint64_t extensionsFoundAt_ = 0;                // CameraExtension::comingsAndGoings() when found
};

}  // namespace quiver
