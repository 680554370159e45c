// Scene-file table of the virtual cameras.

#include "platform/camera/virtual_camera.h"
#include "platform/scene_io/platform_components.h"

namespace quiver {

// Names the VirtualCamera members that a scene file can set, each tied to its member pointer; the
// rig's computed state and activation order are not among them, so they come only from running.
ComponentTable cameraComponents() {
    return {
        component<VirtualCamera>("VirtualCamera",
                                 {field("priority", &VirtualCamera::priority), field("follow", &VirtualCamera::follow),
                                  field("followOffset", &VirtualCamera::followOffset),
                                  field("damping", &VirtualCamera::damping), field("lookAt", &VirtualCamera::lookAt),
                                  field("blendIn", &VirtualCamera::blendIn)})};
}

}  // namespace quiver
