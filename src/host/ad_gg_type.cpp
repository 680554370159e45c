/*
 * Waits 0.01 seconds after each activation before reading the bridge's ggtype, and deactivates the
 * object on 0.
 */
#include "host/ad_gg_type.h"

#include "host/ad_manager.h"
#include "platform/core/instance.h"

namespace quiver {

void ADGGType::onEnable() {
    invoke(0.01f, [self = selfAs<ADGGType>()] { self->iv(); });
}

void ADGGType::iv() {
    if (live(ADManager::_instance).ggtype == 0) sceneObject().setActive(false);
}

}  // namespace quiver
