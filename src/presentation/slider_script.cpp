/*
 * Sets the slider's range once on the first frame, then each frame turns two distances from
 * PlatformA into a fraction and passes it through the slider to the fill image.
 */
#include "presentation/slider_script.h"

#include "platform/core/instance.h"

namespace quiver {

namespace {

constexpr float kSliderMax = 100;

Vec3 worldPosition(const Ref<SceneObject>& object, const char* what) {
    return required(object, what).transform().position();
}

}  // namespace

void SliderScript::onFirstFrame() {
    auto& slider = required(mainSlider, "SliderScript.mainSlider");
    slider.setMinValue(0);
    slider.setMaxValue(kSliderMax);
    slider.setWholeNumbers(false);
}

void SliderScript::everyFrame() {
    Vec3 start = worldPosition(PlatformA, "SliderScript.PlatformA");
    platformDistance = distance(start, worldPosition(PlatformB, "SliderScript.PlatformB"));
    float travelled = distance(worldPosition(Player, "SliderScript.Player"), start);
    // Coinciding markers leave no track to measure along: show no progress rather than a division by zero.
    Progress = platformDistance > 0 ? travelled / platformDistance : 0;
    auto& slider = required(mainSlider, "SliderScript.mainSlider");
    slider.setValue(Progress * slider.maxValue());
    // Reads the value back from the slider so bar and fill agree: a Progress of 0.25 is stored as
    // 25 and fills 0.25.
    required(filler, "SliderScript.filler").setFillAmount(slider.value() / kSliderMax);
}

}  // namespace quiver
