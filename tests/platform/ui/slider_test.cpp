// The slider's value rules (range, whole-number rounding) and its fill.

#include "platform/ui/slider.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/world.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_layout.h"

namespace quiver {
namespace {

// The minimum goes in before the maximum, so the range passes through a halfway state in which the
// new minimum meets the maximum the slider had before. Callers set a value after this returns,
// when both bounds hold.
Ref<Slider> makeSlider(float min, float max) {
    auto slider = World::get().create("slider")->addComponent<Slider>();
    slider->setMinValue(min);
    slider->setMaxValue(max);
    return slider;
}

TEST(SliderTest, ValueStaysInTheRangeAndRoundsHalfToEvenInWholeNumberMode) {
    struct Case {
        bool whole;
        float in;
        float expected;
    };
    // In whole-number mode a tie goes to the even neighbour: 2.5 gives 2, 3.5 gives 4, 0.5 gives 0
    // and 99.5 gives 100. Outside the range the nearer bound wins, infinities included, and NaN,
    // which compares with nothing, must come out as the minimum.
    const Case cases[] = {
        {true, 2.5f, 2}, {true, 3.5f, 4},   {true, 2.4f, 2},  {true, 2.6f, 3},       {true, 99.5f, 100},
        {true, 0.5f, 0}, {true, -1, 0},     {true, 101, 100}, {false, 2.5f, 2.5f},   {false, 99.9f, 99.9f},
        {false, -1, 0},  {false, 101, 100}, {false, NAN, 0},  {true, INFINITY, 100}, {true, -INFINITY, 0},
    };
    for (const auto& c : cases) {
        auto slider = makeSlider(0, 100);
        slider->setWholeNumbers(c.whole);
        slider->setValue(c.in);
        EXPECT_EQ(slider->value(), c.expected) << "whole " << c.whole << ", set " << c.in;
    }
}

TEST(SliderTest, ChangingTheRangeOrTheModeReappliesTheRules) {
    auto slider = makeSlider(0, 100);
    slider->setValue(42.5f);
    // Switching the mode rounds the value already held, with no call to setValue: 42.5 is a tie,
    // and 42 is the even side.
    slider->setWholeNumbers(true);
    EXPECT_EQ(slider->value(), 42);
    slider->setMaxValue(30);
    EXPECT_EQ(slider->value(), 30);
    slider->setMaxValue(100);
    EXPECT_EQ(slider->value(), 30) << "widening the range does not bring the old value back";
    slider->setMinValue(60);
    EXPECT_EQ(slider->value(), 60);

    // Here the minimum is 10 and the maximum 0, so 20 must clamp to the larger bound, 10,
    // whichever setter supplied it.
    auto reversed = makeSlider(10, 0);
    reversed->setValue(20);
    EXPECT_EQ(reversed->value(), 10) << "bounds in either order make the same range";
}

TEST(SliderTest, FillShowsTheNormalisedValue) {
    auto slider = makeSlider(20, 60);
    auto fill = World::get().create("fill");
    slider->fillImage = fill->addComponent<Image>();
    slider->fillRect = fill->addComponent<RectLayout>();
    struct Case {
        float value;
        float shown;
    };
    // With the range 20 to 60, 30 shows (30 - 20) / 40 = 0.25. Values outside are clamped first,
    // so 75 shows as 60 does and 0 as 20 does.
    for (auto c : {Case{30, 0.25f}, Case{20, 0}, Case{60, 1}, Case{75, 1}, Case{0, 0}}) {
        slider->setValue(c.value);
        EXPECT_FLOAT_EQ(slider->normalizedValue(), c.shown) << c.value;
        EXPECT_FLOAT_EQ(slider->fillImage->fillAmount(), c.shown) << c.value;
        EXPECT_FLOAT_EQ(slider->fillRect->anchorMax.x, c.shown) << c.value;
    }
    slider->setNormalizedValue(0.5f);
    EXPECT_EQ(slider->value(), 40);
    // Equal bounds give a span of zero, so a plain division would be 0 / 0.
    EXPECT_EQ(makeSlider(5, 5)->normalizedValue(), 0) << "an empty range shows nothing";
}

}  // namespace
}  // namespace quiver
