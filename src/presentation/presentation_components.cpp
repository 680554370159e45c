// Scene-file table of the presentation's components, fields in declaration order.

#include "game_components.h"
#include "platform/audio/audio_fields.h"
#include "platform/resources/resource_fields.h"
#include "presentation/audio_manager.h"
#include "presentation/background_manager.h"
#include "presentation/camera_shake.h"
#include "presentation/canvas_manager.h"
#include "presentation/count_badge.h"
#include "presentation/custom_gradient.h"
#include "presentation/floating_text.h"
#include "presentation/level_loader.h"
#include "presentation/onboarding_hint.h"
#include "presentation/result_panel.h"
#include "presentation/slider_script.h"
#include "presentation/swarm_feedback.h"
#include "presentation/vibration.h"

namespace quiver {

// Describes the gradient record by pairing each key with a pointer to the member it fills. The
// text and the member are separate: renaming the C++ member means changing the pointer here, while
// changing the text changes the key that data must use. As an explicit specialisation it has to be
// declared ahead of any use in this file that would instantiate the general template for
// CustomGradient, so it stands before the tables.
template <>
struct FieldTraits<CustomGradient> : RecordTraits<CustomGradient> {
    static std::vector<FieldInfo> fields() {
        return {field("topColor", &CustomGradient::topColor), field("botColor", &CustomGradient::botColor)};
    }
};

// Gives the hint's condition names to be written by instead of numbers. It must precede
// feedbackComponents, whose "shows" field has this enum as its type; declared later, the
// specialisation would come after a use that may already have instantiated the general template.
template <>
struct FieldTraits<OnboardingHint::Shows> : EnumTraits<OnboardingHint::Shows> {
    // The texts start with a small letter, unlike the enumerators, and match them by pairing, not
    // by spelling. A new Shows value needs a pair here and a case in OnboardingHint::visible,
    // which returns false for a value it has no case for.
    static std::vector<std::pair<std::string, OnboardingHint::Shows>> names() {
        return {{"untilFirstTouch", OnboardingHint::Shows::UntilFirstTouch},
                {"atFinishUntilFirstSwipe", OnboardingHint::Shows::AtFinishUntilFirstSwipe}};
    }
};

namespace {

// The run's feedback on the canvas, in sound and in the camera: what the player sees of the swarm's contacts.
ComponentTable feedbackComponents() {
    // Each entry joins a component's name with its fields; the entries here pass no method list.
    // Private run-time state stays out of the table: OnboardingHint's touched_ and the gate marks
    // and contact count of SwarmFeedback are not listed, so they begin at their in-class defaults.
    // A new public setting has to be added here as well as in its class, at its place in the
    // declaration order. The function is local to this file and reaches the outside through
    // presentationComponents.
    return {
        component<CountBadge>("CountBadge",
                              {field("anchor", &CountBadge::anchor), field("fill", &CountBadge::fill),
                               field("number", &CountBadge::number), field("lift", &CountBadge::lift),
                               field("margin", &CountBadge::margin), field("topBand", &CountBadge::topBand),
                               field("fillColor", &CountBadge::fillColor), field("gainColor", &CountBadge::gainColor),
                               field("lossColor", &CountBadge::lossColor), field("popScale", &CountBadge::popScale),
                               field("popSeconds", &CountBadge::popSeconds),
                               field("flashSeconds", &CountBadge::flashSeconds)}),
        component<FloatingText>("FloatingText",
                                {field("labels", &FloatingText::labels), field("follow", &FloatingText::follow),
                                 field("offset", &FloatingText::offset), field("rise", &FloatingText::rise),
                                 field("lifetime", &FloatingText::lifetime)}),
        component<SwarmFeedback>("SwarmFeedback",
                                 {field("goodGateSign", &SwarmFeedback::goodGateSign),
                                  field("badGateSign", &SwarmFeedback::badGateSign),
                                  field("badge", &SwarmFeedback::badge), field("signLift", &SwarmFeedback::signLift),
                                  field("audioSource", &SwarmFeedback::audioSource),
                                  field("finalHits", &SwarmFeedback::finalHits),
                                  field("hitShake", &SwarmFeedback::hitShake),
                                  field("finalShake", &SwarmFeedback::finalShake),
                                  field("shakeSeconds", &SwarmFeedback::shakeSeconds),
                                  field("hitVibration", &SwarmFeedback::hitVibration),
                                  field("finalVibration", &SwarmFeedback::finalVibration)}),
        component<CameraShake>("CameraShake", {field("frequency", &CameraShake::frequency)}),
        component<OnboardingHint>("OnboardingHint",
                                  {field("shows", &OnboardingHint::shows), field("bubble", &OnboardingHint::bubble),
                                   field("keepClearOf", &OnboardingHint::keepClearOf),
                                   field("fromTop", &OnboardingHint::fromTop),
                                   field("fromBottom", &OnboardingHint::fromBottom)}),
        component<ResultPanel>("ResultPanel",
                               {field("arrowsLeft", &ResultPanel::arrowsLeft), field("ranOut", &ResultPanel::ranOut),
                                field("enemyStanding", &ResultPanel::enemyStanding),
                                field("hides", &ResultPanel::hides), field("celebration", &ResultPanel::celebration)}),
    };
}

}  // namespace

// Builds the whole presentation table anew on each call: six components listed here, followed by
// the six of feedbackComponents, twelve in all. A component added to either list is part of the
// result without further wiring in this function, but its header has to be included above, since
// the member pointers need the complete class.
ComponentTable presentationComponents() {
    // Where a third argument is given, it lists methods by name, such as VibrationSwitch's
    // "Toggle", which a canvas button is bound to. These names are data too, so renaming a method
    // in C++ should leave its text alone. LevelLoader has an entry with an empty field list
    // because it still needs its name in the table. SliderScript's platformDistance and Progress
    // are listed although everyFrame computes both, so a value given for them lasts only until
    // that step first runs.
    ComponentTable table = {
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
        component<VibrationSwitch>("VibrationSwitch",
                                   {field("icon", &VibrationSwitch::icon),
                                    field("onSprite", &VibrationSwitch::onSprite),
                                    field("offSprite", &VibrationSwitch::offSprite)},
                                   {method("Toggle", &VibrationSwitch::Toggle)}),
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
    // The temporary table lives until the loop ends, so its entries can be emptied into this one.
    // The reference must stay non-const: through a const reference std::move would quietly copy
    // the entries instead of moving them.
    for (auto& entry : feedbackComponents()) table.push_back(std::move(entry));
    return table;
}

}  // namespace quiver
