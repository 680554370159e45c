// Scene-file table of the presentation's components, fields in declaration order.

#include "game_components.h"
#include "platform/audio/audio_fields.h"
#include "presentation/audio_manager.h"
#include "presentation/canvas_manager.h"

namespace quiver {

ComponentTable presentationComponents() {
    return {
        component<CanvasManager>("CanvasManager",
                                 {field("levelCompletePanel", &CanvasManager::levelCompletePanel),
                                  field("levelFailPanel", &CanvasManager::levelFailPanel),
                                  field("inGamePanel", &CanvasManager::inGamePanel),
                                  field("privacyPolicy", &CanvasManager::privacyPolicy),
                                  field("levelNumberText", &CanvasManager::levelNumberText),
                                  field("levelParticle", &CanvasManager::levelParticle),
                                  field("colors", &CanvasManager::colors)}),
        component<AudioManager>("AudioManager",
                                {field("audioSource", &AudioManager::audioSource),
                                 field("levelComplete", &AudioManager::levelComplete),
                                 field("rotationSound", &AudioManager::rotationSound),
                                 field("levelFail", &AudioManager::levelFail)}),
    };
}

}  // namespace quiver
