#include "platform/camera/camera_brain.h"

namespace quiver {

CameraBrain& CameraBrain::get() {
    static CameraBrain instance;
    return instance;
}

void CameraBrain::update(float) {}

}  // namespace quiver
