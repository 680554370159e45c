// What a button's target graphic shows in each state.

#include "platform/ui/button.h"

#include <gtest/gtest.h>

#include "platform/core/world.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_layout.h"
#include "support/recorder.h"

namespace quiver {
namespace {

TEST(ButtonTest, TheTargetShowsTheStateSpriteOrTintOfTheCurrentState) {
    auto canvas = World::get().create("Canvas");
    canvas->addComponent<Canvas>();
    auto o = World::get().create("button", canvas);
    // Makes the button large enough for the touch point used below to land on it.
    o->addComponent<RectLayout>()->sizeDelta = {1000, 1000};
    auto button = o->addComponent<Button>();
    button->targetGraphic = o->addComponent<Image>();
    auto normal = Sprite::make("btn", 200, 80);
    auto pressed = Sprite::make("btn_down", 200, 80);
    auto disabled = Sprite::make("btn_off", 200, 80);
    button->targetGraphic->sprite = normal;
    // Filled by position: the pressed sprite is second and the disabled one fourth.
    button->spriteState = {Sprite::make("btn_hi", 200, 80), pressed, Sprite::make("btn_sel", 200, 80), disabled};

    // The finger event reaches the button's state when a frame runs, so each helper runs one. Both
    // use finger 1, so the release ends the same touch.
    auto hold = [] {
        Engine::get().input().fingerDown(1, {540, 960});
        test::runFrames(1);
    };
    auto release = [] {
        Engine::get().input().fingerUp(1, {540, 960});
        test::runFrames(1);
    };

    button->transition = ButtonTransition::SpriteSwap;
    EXPECT_EQ(button->state(), ButtonState::Normal);
    EXPECT_EQ(button->displayedSprite(), normal);
    EXPECT_EQ(button->displayedColor(), Color{}) << "no tint while swapping sprites";
    hold();
    EXPECT_EQ(button->state(), ButtonState::Pressed);
    EXPECT_EQ(button->displayedSprite(), pressed);
    release();
    EXPECT_EQ(button->displayedSprite(), normal);
    // Takes effect on the next query, with no frame in between.
    button->interactable = false;
    EXPECT_EQ(button->displayedSprite(), disabled);
    button->spriteState.disabledSprite = nullptr;
    EXPECT_EQ(button->displayedSprite(), normal) << "an unset state sprite leaves the button's own";

    // Must be switched back on first, or the press below would not register.
    button->interactable = true;
    button->transition = ButtonTransition::ColorTint;
    hold();
    // The pressed sprite is still set, but in this mode only the colour may change.
    EXPECT_EQ(button->displayedSprite(), normal);
    EXPECT_EQ(button->displayedColor(), button->colors.pressedColor);
    release();
    // A tinted button at rest shows its normal colour, not the default one expected while swapping
    // sprites.
    EXPECT_EQ(button->displayedColor(), button->colors.normalColor);
}

}  // namespace
}  // namespace quiver
