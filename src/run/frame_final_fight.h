#pragma once
// A camera extension that frames the final fight. At the body stage it puts
// the rig where, looking along the rig's own rotation with the main camera's
// field of view, the screen shows every final enemy of the run record and
// every arrow of the swarm inside the part of the screen below the HUD band,
// with a margin round them. The framing follows the boxes of their renderers,
// so it adapts to however many final enemies stand wherever, and moves in as
// the swarm closes on them.
//
// Once the run record says the fight is decided (isWon, set by a win and by
// leaving a final enemy too early), the swarm flies on out of the frame while
// the result shows: the framing keeps to the final enemies then.
//
// Once framed, the rig closes 99% of the way to a new framing in `damping`
// seconds; the first computation after a frame without one (going live, a
// blend starting) puts it straight on the framing. With nothing to frame, a
// rig that has framed stays where it framed last, whatever its own follow
// target says; one that never has is left to its own body stage. Meant for a
// rig without a look-at target: the framing keeps the rig's rotation.

#include <cstdint>
#include <optional>

#include "platform/camera/camera_extension.h"
#include "platform/core/math.h"

namespace quiver {

class FrameFinalFight : public CameraExtensionBehaviour<FrameFinalFight> {
public:
    // The top share of the screen that the HUD covers.
    float hudBand = 0.12f;
    // The share of the screen's height kept clear round the fight, on every side.
    float margin = 0.05f;
    float damping = 0.35f;

    void postPipelineStage(VirtualCamera& camera, CameraStage stage, CameraState& state, float deltaTime) override;

    // Where the rig would stand now to frame the fight; none with nothing to frame.
    std::optional<Vec3> framing() const;

private:
    Vec3 position_{};
    uint64_t lastFrame_ = 0;
    bool framed_ = false;
};

}  // namespace quiver
