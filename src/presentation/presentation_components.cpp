// Scene-file table of the presentation's components, fields in declaration order.

#include "game_components.h"
#include "platform/audio/audio_fields.h"
#include "presentation/audio_manager.h"
#include "presentation/background_manager.h"
#include "presentation/canvas_manager.h"
#include "presentation/custom_gradient.h"
#include "presentation/level_loader.h"
#include "presentation/slider_script.h"

namespace quiver {

template <>
struct FieldTraits<CustomGradient> : RecordTraits<CustomGradient> {
    static std::vector<FieldInfo> fields() {
        return {field("topColor", &CustomGradient::topColor), field("botColor", &CustomGradient::botColor)};
    }
};

ComponentTable presentationComponents() {
    return {
        component<CanvasManager>("CanvasManager",
                                 {field("levelCompletePanel", &CanvasManager::levelCompletePanel),
                                  field("levelFailPanel", &CanvasManager::levelFailPanel),
                                  field("inGamePanel", &CanvasManager::inGamePanel),
                                  field("privacyPolicy", &CanvasManager::privacyPolicy),
                                  field("levelNumberText", &CanvasManager::levelNumberText),
                                  field("levelParticle", &CanvasManager::levelParticle),
                                  field("colors", &CanvasManager::colors)},
                                 {method("NextButtonPress", &CanvasManager::NextButtonPress),
                                  method("RetryButton", &CanvasManager::RetryButton),
                                  method("YinsiBtn", &CanvasManager::YinsiBtn),
                                  method("privacyPolicyy", &CanvasManager::privacyPolicyy)}),
        component<LevelLoader>("LevelLoader", {}),
        component<SliderScript>("SliderScript",
                                {field("mainSlider", &SliderScript::mainSlider),
                                 field("platformDistance", &SliderScript::platformDistance),
                                 field("Progress", &SliderScript::Progress),
                                 field("PlatformA", &SliderScript::PlatformA),
                                 field("PlatformB", &SliderScript::PlatformB), field("Player", &SliderScript::Player),
                                 field("filler", &SliderScript::filler)}),
        component<BackgroundManager>("BackgroundManager", {field("gradients", &BackgroundManager::gradients),
                                                           field("renderer", &BackgroundManager::renderer)}),
        component<AudioManager>("AudioManager", {field("audioSource", &AudioManager::audioSource),
                                                 field("levelComplete", &AudioManager::levelComplete),
                                                 field("rotationSound", &AudioManager::rotationSound),
                                                 field("levelFail", &AudioManager::levelFail)}),
    };
}

}  // namespace quiver
