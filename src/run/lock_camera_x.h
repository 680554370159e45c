#pragma once
// A camera extension that pins the camera's raw x to a fixed world x at the
// body stage, while enabled.

#include "platform/camera/camera_extension.h"

namespace quiver {

class LockCameraX : public CameraExtensionBehaviour<LockCameraX> {
public:
    float m_XPosition = 1;

    void postPipelineStage(VirtualCamera& camera, CameraStage stage, CameraState& state, float deltaTime) override;
};

}  // namespace quiver
