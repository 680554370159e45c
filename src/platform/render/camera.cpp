/*
 * Finds the main camera afresh on each call, gives the brain an output and computes the near plane
 * from the object's present transform.
 */
#include "platform/render/camera.h"

#include "platform/camera/camera_brain.h"
#include "platform/core/scene_object.h"

namespace quiver {

void Camera::onEnable() {
    auto& brain = CameraBrain::get();
    // An output already set is kept, so enabling a second camera doesn't take over the view.
    if (!brain.output()) brain.setOutput(sceneObject().self());
}

NearPlane Camera::nearPlane(float aspect) const {
    return NearPlane::of(transform().position(), transform().rotation(), fieldOfView, nearClipPlane, aspect);
}

Camera* Camera::main() {
    Camera* found = nullptr;
    for (Camera* camera : LiveList<Camera>::members())
        if (camera->isActiveAndEnabled() && (!found || camera->sceneObject().serial() < found->sceneObject().serial()))
            found = camera;
    return found;
}

}  // namespace quiver
