/*
 * Overwrites x alone at the body stage, leaving y and z as they came.
 */
#include "run/lock_camera_x.h"

namespace quiver {

void LockCameraX::postPipelineStage(VirtualCamera&, CameraStage stage, CameraState& state, float) {
    if (stage == CameraStage::Body && enabled()) state.rawPosition.x = m_XPosition;
}

}  // namespace quiver
