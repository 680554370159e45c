#pragma once
// The camera brain: picks the live virtual camera, runs its pipeline and
// blends the view from one camera to the next.
//
// Each update (engine phase 10, after the after-every-frame steps, scaled
// time):
// 1. Choose: among the live candidates (VirtualCamera enabled, object active
//    in hierarchy) the highest priority wins; on a tie, the most recently
//    activated. A priority change made earlier in the frame counts in the
//    same frame.
// 2. Switch: when the choice differs from the live camera, the new one goes
//    live. From no camera, or from one that was destroyed (a scene load), it
//    cuts; otherwise the view blends over the new camera's blendIn seconds,
//    or defaultBlend when that is below 0 (0 or less cuts), with ease
//    in-out (3t² − 2t³) from the outgoing camera to the new one. A switch
//    during a blend starts the new blend from the view as it stood, frozen.
//    The update of a switch shows the outgoing view; each later update adds
//    its delta to the blend, which ends in the update where the sum reaches
//    the blend's length (within a small float tolerance).
// 3. Compute: the live camera's pipeline runs (see virtual_camera.h); during
//    a blend the outgoing camera's runs first, while it is still a live
//    candidate; otherwise its last state stands in, frozen.
// 4. View: the live camera's final position and orientation, or the blend of
//    the two; written to the output object if one is set and alive.
// With no live candidate the view keeps its last value and nothing is live.

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/camera/virtual_camera.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"

namespace quiver {

class CameraBrain {
public:
    static constexpr float kDefaultBlend = 2.0f;

    static CameraBrain& get();

    // Seconds of a blend between two cameras.
    float defaultBlend = kDefaultBlend;

    // The object that carries the view for a renderer (the main camera).
    void setOutput(Ref<SceneObject> object) { output_ = object; }
    Ref<SceneObject> output() const { return output_; }

    Ref<VirtualCamera> liveCamera() const { return live_; }
    bool isBlending() const { return blend_.has_value(); }
    // False until a camera has been live.
    bool hasView() const { return hasView_; }
    Vec3 viewPosition() const { return viewPosition_; }
    Quat viewOrientation() const { return viewOrientation_; }

    void update(float deltaTime);
    void clear();

private:
    friend class VirtualCamera;
    struct Blend {
        Ref<VirtualCamera> from;  // empty when blending from a frozen view
        CameraState fromState;
        float elapsed = 0;
        float duration = 0;
    };

    friend struct ProcessWideAccess;
    CameraBrain() = default;
    void add(Ref<VirtualCamera> camera);
    void remove(Ref<VirtualCamera> camera);
    uint64_t nextActivation() { return ++activations_; }

    Ref<VirtualCamera> choose();
    void switchTo(Ref<VirtualCamera> next);
    void compute(const Ref<VirtualCamera>& camera, float deltaTime);
    void composeView();
    void writeOutput();

    std::vector<Ref<VirtualCamera>> cameras_;
    std::vector<Ref<VirtualCamera>> computedLastUpdate_;
    std::vector<Ref<VirtualCamera>> computedThisUpdate_;
    Ref<VirtualCamera> live_;
    std::optional<Blend> blend_;
    Ref<SceneObject> output_;
    bool hasView_ = false;
    Vec3 viewPosition_{};
    Quat viewOrientation_{};
    uint64_t activations_ = 0;
};

}  // namespace quiver
