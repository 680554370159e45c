/*
 * Runs a button's click callbacks and works out how the button looks now. No look is stored:
 * state() derives it from interactable and the presses held by UiEvents. The displayed sprite and
 * colour follow from that state on each call.
 */
#include "platform/ui/button.h"

#include <exception>
#include <string>

#include "platform/core/log.h"
#include "platform/ui/image.h"
#include "platform/ui/ui_events.h"

namespace quiver {

void Button::click() {
    auto calls = onClick;
    // Built before the first call, since a handler may destroy the button and its name could then
    // no longer be read.
    std::string where = "Button.onClick on '" + sceneObject().name + "'";
    for (const auto& call : calls) {
        try {
            call();
        } catch (const std::exception& e) {
            Log::error(where + ": " + e.what());
        }
    }
}

ButtonState Button::state() const {
    // Disabled wins over a finger still held on the button.
    if (!interactable) return ButtonState::Disabled;
    return UiEvents::get().isHeld(*this) ? ButtonState::Pressed : ButtonState::Normal;
}

SpriteRef Button::displayedSprite() const {
    SpriteRef own = targetGraphic ? targetGraphic->sprite : nullptr;
    if (transition != ButtonTransition::SpriteSwap) return own;
    SpriteRef swap;
    switch (state()) {
        case ButtonState::Normal: break;
        case ButtonState::Pressed: swap = spriteState.pressedSprite; break;
        case ButtonState::Disabled: swap = spriteState.disabledSprite; break;
    }
    return swap ? swap : own;
}

Color Button::displayedColor() const {
    if (transition != ButtonTransition::ColorTint) return Color{};
    switch (state()) {
        case ButtonState::Normal: return colors.normalColor;
        case ButtonState::Pressed: return colors.pressedColor;
        case ButtonState::Disabled: return colors.disabledColor;
    }
    return colors.normalColor;
}

}  // namespace quiver
