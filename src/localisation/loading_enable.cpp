/*
 * Starts a kShowSeconds timer whose callback reaches dispear through a captured self reference.
 */
#include "localisation/loading_enable.h"

namespace quiver {

void loadingEnable::onFirstFrame() {
    invoke(kShowSeconds, [self = selfAs<loadingEnable>()] { self->dispear(); });
}

void loadingEnable::dispear() { sceneObject().setActive(false); }

}  // namespace quiver
