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

#include <cstdint>

#include "platform/camera/virtual_camera.h"
#include "platform/core/component.h"

namespace quiver {

class CameraExtension : public Component {
public:
    virtual void postPipelineStage(VirtualCamera& camera, CameraStage stage, CameraState& state, float deltaTime) = 0;

    // Moves on whenever an extension is added to or leaves any object: a rig keeps the list of its own
    // extensions and finds it again only when this moved. Only ever compared for equality.
    static uint64_t comingsAndGoings() { return comingsAndGoings_; }

protected:
    void attached() final { ++comingsAndGoings_; }
    void detached() final { ++comingsAndGoings_; }

    CameraExtension() = default;
    CameraExtension(const CameraExtension&) = default;
    CameraExtension& operator=(const CameraExtension&) = default;

private:
    inline static uint64_t comingsAndGoings_ = 1;
};

template <class T>
using CameraExtensionBehaviour = Behaviour<T, CameraExtension>;

}  // namespace quiver
