#pragma once
// The progress bar: every frame, how far `Player` has come from the start
// marker `PlatformA`, as a fraction of the distance between the two markers,
// shown on `mainSlider` (0..100) and on the fill amount of `filler`.
//
// Only straight-line distances count, so a player behind the start marker
// shows progress too. `Progress` is not clamped; the slider clamps what it
// stores and the fill follows the slider's value. Markers at the same
// position give a progress of 0.

#include "platform/core/scene_object.h"
#include "platform/ui/image.h"
#include "platform/ui/slider.h"

namespace quiver {

class SliderScript : public Behaviour<SliderScript> {
public:
    Ref<Slider> mainSlider;
    float platformDistance = 0;
    float Progress = 0;
    Ref<SceneObject> PlatformA;
    Ref<SceneObject> PlatformB;
    Ref<SceneObject> Player;
    Ref<Image> filler;

    void onFirstFrame() override;
    void everyFrame() override;
};

}  // namespace quiver
