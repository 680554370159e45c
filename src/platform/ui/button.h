#pragma once
// The canvas button. A tap on it (UiEvents) runs its onClick callbacks in
// order; each one is guarded, so one that throws is logged and the rest
// still run.
//
// The transition says how the target graphic shows the button's state: not
// at all, by a tint from `colors`, or by swapping in a sprite of
// `spriteState`. A touch screen has no hover and no keyboard focus, so the
// highlighted and selected sprites and colours are held (the translation
// pass replaces them too) but only normal, pressed and disabled are shown.

#include <vector>

#include "platform/core/callback.h"
#include "platform/core/scene_object.h"
#include "platform/resources/sprite.h"

namespace quiver {

class Image;

enum class ButtonTransition { None, ColorTint, SpriteSwap };
enum class ButtonState { Normal, Pressed, Disabled };

struct SpriteState {
    SpriteRef highlightedSprite;
    SpriteRef pressedSprite;
    SpriteRef selectedSprite;
    SpriteRef disabledSprite;
};

struct ColorBlock {
    Color normalColor{1, 1, 1, 1};
    Color highlightedColor{0.95f, 0.95f, 0.95f, 1};
    Color pressedColor{0.8f, 0.8f, 0.8f, 1};
    Color selectedColor{0.95f, 0.95f, 0.95f, 1};
    Color disabledColor{0.8f, 0.8f, 0.8f, 0.5f};
};

class Button : public Behaviour<Button> {
public:
    ButtonTransition transition = ButtonTransition::ColorTint;
    Ref<Image> targetGraphic;
    SpriteState spriteState;
    ColorBlock colors;
    bool interactable = true;
    // Scene files bind entries by component method name (the component
    // registry in platform/scene_io); code appends Callback::method or closures.
    std::vector<Callback> onClick;

    // Runs a copy of onClick, so handlers may change the list or destroy the button.
    void click();

    ButtonState state() const;
    // The sprite the target graphic shows now (its own one unless a swap sprite applies).
    SpriteRef displayedSprite() const;
    // The tint the target graphic is drawn with now (white unless ColorTint).
    Color displayedColor() const;
};

}  // namespace quiver
