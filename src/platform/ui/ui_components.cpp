// Scene-file table of the canvas and its widgets.

#include "platform/resources/resource_fields.h"
#include "platform/scene_io/platform_components.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/raw_image.h"
#include "platform/ui/rect_layout.h"
#include "platform/ui/rich_text_label.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"

namespace quiver {

// C++ wants a specialisation declared before the first use that would instantiate it, so these
// traits stand ahead of the component table that lists fields of their types.
template <>
struct FieldTraits<TextAlignment> : EnumTraits<TextAlignment> {
    static std::vector<std::pair<std::string, TextAlignment>> names() {
        using A = TextAlignment;
        // The pairs are kept by hand: a constant added to TextAlignment needs its own entry here,
        // and the compiler does not report one left out. Since each name is paired with its
        // constant, reordering the enum does not change what a name means.
        return {{"UpperLeft", A::UpperLeft},   {"UpperCenter", A::UpperCenter},   {"UpperRight", A::UpperRight},
                {"MiddleLeft", A::MiddleLeft}, {"MiddleCenter", A::MiddleCenter}, {"MiddleRight", A::MiddleRight},
                {"LowerLeft", A::LowerLeft},   {"LowerCenter", A::LowerCenter},   {"LowerRight", A::LowerRight}};
    }
};

template <>
struct FieldTraits<ImageType> : EnumTraits<ImageType> {
    // Of these types only Filled makes Image::visibleRect() cut the rectangle down; the other two
    // draw it whole, whatever the fill amount.
    static std::vector<std::pair<std::string, ImageType>> names() {
        return {{"Simple", ImageType::Simple}, {"Sliced", ImageType::Sliced}, {"Filled", ImageType::Filled}};
    }
};

template <>
struct FieldTraits<FillMethod> : EnumTraits<FillMethod> {
    // visibleRect() measures the fill along the width, so another method would need its own case
    // there as well as a name here.
    static std::vector<std::pair<std::string, FillMethod>> names() { return {{"Horizontal", FillMethod::Horizontal}}; }
};

template <>
struct FieldTraits<FillOrigin> : EnumTraits<FillOrigin> {
    // The origin is the edge that stays put as the amount changes: a quarter of a 200-wide
    // rectangle at x 0 covers 0 to 50 from Left and 150 to 200 from Right.
    static std::vector<std::pair<std::string, FillOrigin>> names() {
        return {{"Left", FillOrigin::Left}, {"Right", FillOrigin::Right}};
    }
};

template <>
struct FieldTraits<ButtonTransition> : EnumTraits<ButtonTransition> {
    // The choice decides which of the button's two records is read: ColorTint uses colors,
    // SpriteSwap uses spriteState. With None, the graphic keeps its own sprite and a white tint.
    static std::vector<std::pair<std::string, ButtonTransition>> names() {
        return {{"None", ButtonTransition::None},
                {"ColorTint", ButtonTransition::ColorTint},
                {"SpriteSwap", ButtonTransition::SpriteSwap}};
    }
};

template <>
struct FieldTraits<SpriteState> : RecordTraits<SpriteState> {
    // Any of these sprites may stay unset: when the one for the current state is empty,
    // Button::displayedSprite() falls back to the target graphic's own sprite.
    static std::vector<FieldInfo> fields() {
        return {field("highlightedSprite", &SpriteState::highlightedSprite),
                field("pressedSprite", &SpriteState::pressedSprite),
                field("selectedSprite", &SpriteState::selectedSprite),
                field("disabledSprite", &SpriteState::disabledSprite)};
    }
};

template <>
struct FieldTraits<ColorBlock> : RecordTraits<ColorBlock> {
    // The compiler checks the member pointers but not the strings, so a misspelt name or two
    // swapped members of the same type would still build.
    static std::vector<FieldInfo> fields() {
        return {field("normalColor", &ColorBlock::normalColor),
                field("highlightedColor", &ColorBlock::highlightedColor),
                field("pressedColor", &ColorBlock::pressedColor), field("selectedColor", &ColorBlock::selectedColor),
                field("disabledColor", &ColorBlock::disabledColor)};
    }
};

// Members without a rule of their own are listed by pointer with field(). The fill amount and the
// slider's numbers are private and go through property() with a getter and setter, so a value
// written that way is held to the same limits as one set from code: a fillAmount of 1.5 ends as 1.
// The slider's setters clamp at once, so order matters: 50 written to value while the range is
// still the default 0 to 1 becomes 1, and widening the range later does not bring it back. Keep
// value after the range. Image::type is listed under the name imageType.
ComponentTable uiComponents() {
    return {
        component<Canvas>("Canvas", {field("referenceResolution", &Canvas::referenceResolution),
                                     field("matchWidthOrHeight", &Canvas::matchWidthOrHeight),
                                     field("sortingOrder", &Canvas::sortingOrder)}),
        component<RectLayout>("RectLayout",
                              {field("anchorMin", &RectLayout::anchorMin), field("anchorMax", &RectLayout::anchorMax),
                               field("pivot", &RectLayout::pivot),
                               field("anchoredPosition", &RectLayout::anchoredPosition),
                               field("sizeDelta", &RectLayout::sizeDelta)}),
        component<Text>("Text",
                        {field("text", &Text::text), field("font", &Text::font), field("fontSize", &Text::fontSize),
                         field("color", &Text::color), field("alignment", &Text::alignment)}),
        component<Image>("Image", {field("sprite", &Image::sprite), field("color", &Image::color),
                                   field("imageType", &Image::type), field("fillMethod", &Image::fillMethod),
                                   field("fillOrigin", &Image::fillOrigin),
                                   property("fillAmount", &Image::fillAmount, &Image::setFillAmount)}),
        component<RawImage>("RawImage", {field("texture", &RawImage::texture), field("color", &RawImage::color)}),
        component<Button>("Button",
                          {field("transition", &Button::transition), field("targetGraphic", &Button::targetGraphic),
                           field("spriteState", &Button::spriteState), field("colors", &Button::colors),
                           field("interactable", &Button::interactable), field("onClick", &Button::onClick)}),
        component<Slider>("Slider", {field("fillImage", &Slider::fillImage), field("fillRect", &Slider::fillRect),
                                     property("minValue", &Slider::minValue, &Slider::setMinValue),
                                     property("maxValue", &Slider::maxValue, &Slider::setMaxValue),
                                     property("wholeNumbers", &Slider::wholeNumbers, &Slider::setWholeNumbers),
                                     property("value", &Slider::value, &Slider::setValue)}),
        component<RichTextLabel>("RichTextLabel",
                                 {field("text", &RichTextLabel::text), field("font", &RichTextLabel::font),
                                  field("fontSize", &RichTextLabel::fontSize), field("color", &RichTextLabel::color),
                                  field("alignment", &RichTextLabel::alignment),
                                  field("inWorld", &RichTextLabel::inWorld),
                                  field("faceCamera", &RichTextLabel::faceCamera),
                                  field("nearFade", &RichTextLabel::nearFade)}),
    };
}

}  // namespace quiver
