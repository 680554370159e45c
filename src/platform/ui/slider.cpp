/*
 * Keeps a slider's value inside its range and shows it in the fill. The other setters all end in
 * setValue(), which constrains the value, stores it and refreshes the fill. The fill is computed
 * from the stored value, so the store must come first.
 */
#include "platform/ui/slider.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/image.h"
#include "platform/ui/rect_layout.h"

namespace quiver {

namespace {

float roundHalfToEven(float v) {
    float down = std::floor(v);
    float rest = v - down;
    if (rest < 0.5f) return down;
    if (rest > 0.5f) return down + 1;
    // A tie goes to the even neighbour: 2.5 gives 2, 3.5 gives 4 and -2.5 gives -2.
    return std::fmod(down, 2.0f) == 0 ? down : down + 1;
}

}  // namespace

void Slider::onEnable() { refreshFill(); }

void Slider::setMinValue(float v) {
    minValue_ = v;
    setValue(value_);
}

void Slider::setMaxValue(float v) {
    maxValue_ = v;
    setValue(value_);
}

void Slider::setWholeNumbers(bool on) {
    wholeNumbers_ = on;
    setValue(value_);
}

void Slider::setValue(float v) {
    value_ = constrained(v);
    refreshFill();
}

float Slider::constrained(float v) const {
    if (std::isnan(v)) v = minValue_;
    // std::clamp needs its low end no greater than its high end, and the range may be reversed.
    float low = std::min(minValue_, maxValue_);
    float high = std::max(minValue_, maxValue_);
    if (wholeNumbers_) v = roundHalfToEven(v);
    return std::clamp(v, low, high);
}

float Slider::normalizedValue() const {
    if (minValue_ == maxValue_) return 0;
    // A reversed range works too: from 10 to 0, the value 2.5 gives -7.5 / -10 = 0.75.
    return std::clamp((value_ - minValue_) / (maxValue_ - minValue_), 0.0f, 1.0f);
}

void Slider::setNormalizedValue(float fraction) {
    float t = std::isnan(fraction) ? 0.0f : std::clamp(fraction, 0.0f, 1.0f);
    setValue(minValue_ + (maxValue_ - minValue_) * t);
}

void Slider::refreshFill() {
    float shown = normalizedValue();
    if (auto* image = fillImage.get()) image->setFillAmount(shown);
    if (auto* rect = fillRect.get()) rect->anchorMax.x = shown;
}

}  // namespace quiver
