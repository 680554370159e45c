#pragma once
// The canvas slider, left to right: a value kept within minValue..maxValue
// (in either order of the two), rounded half to even in whole-number mode.
// Changing the range or the mode re-applies both rules to the stored value,
// which is why these are set through methods rather than plain fields.
//
// The fill shows the normalised value: fillImage through its fill amount,
// fillRect by moving its right anchor (anchorMax.x) to that fraction of the
// slider. Both are optional and follow every change of the value.

#include "platform/core/scene_object.h"

namespace quiver {

class Image;
class RectLayout;

class Slider : public Behaviour<Slider> {
public:
    Ref<Image> fillImage;
    Ref<RectLayout> fillRect;

    void onEnable() override;

    float minValue() const { return minValue_; }
    float maxValue() const { return maxValue_; }
    bool wholeNumbers() const { return wholeNumbers_; }
    float value() const { return value_; }
    void setMinValue(float v);
    void setMaxValue(float v);
    void setWholeNumbers(bool on);
    void setValue(float v);

    // 0 at minValue, 1 at maxValue; 0 when the range is empty.
    float normalizedValue() const;
    void setNormalizedValue(float fraction);

    // Brings the fill up to date; called on every change and on enable.
    void refreshFill();

private:
    float constrained(float v) const;

    float minValue_ = 0;
    float maxValue_ = 1;
    bool wholeNumbers_ = false;
    float value_ = 0;
};

}  // namespace quiver
