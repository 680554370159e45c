#pragma once
// CameraExtension: a component beside a VirtualCamera that the camera's
// pipeline calls after each of its stages, with the state computed so far.
// It may change the state (the raw position above all); the next stage and
// the view see the change. Calls are guarded like every engine call into
// game code: an exception ends that call only. Only enabled extensions on an
// object active in hierarchy are called.
//
// Derive game extensions from CameraExtensionBehaviour<T>, which is
// Behaviour<T> over CameraExtension.

#include "platform/camera/virtual_camera.h"
#include "platform/core/component.h"

namespace quiver {

class CameraExtension : public Component {
public:
    virtual void postPipelineStage(VirtualCamera& camera, CameraStage stage, CameraState& state, float deltaTime) = 0;

protected:
    CameraExtension() = default;
    CameraExtension(const CameraExtension&) = default;
    CameraExtension& operator=(const CameraExtension&) = default;
};

template <class T>
using CameraExtensionBehaviour = Behaviour<T, CameraExtension>;

}  // namespace quiver
