/*
 * Hides the object on its first frame when the bridge's isGuoNei is false; a press calls the
 * bridge's yizc.
 */
#include "host/yszc_scripte.h"

#include "host/ad_manager.h"
#include "platform/core/instance.h"

namespace quiver {

void YszcScripte::onFirstFrame() {
    if (!live(ADManager::_instance).isGuoNei) sceneObject().setActive(false);
}

void YszcScripte::clickMore() { live(ADManager::_instance).yizc(); }

}  // namespace quiver
