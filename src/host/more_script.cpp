/*
 * Hides the object on its first frame unless the bridge's isGuoNei is set; a press calls the
 * bridge's more.
 */
#include "host/more_script.h"

#include "host/ad_manager.h"
#include "platform/core/instance.h"

namespace quiver {

void MoreScript::onFirstFrame() {
    if (!live(ADManager::_instance).isGuoNei) sceneObject().setActive(false);
}

void MoreScript::clickMore() { live(ADManager::_instance).more(); }

}  // namespace quiver
