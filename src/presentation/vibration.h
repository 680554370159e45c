#pragma once
// The player's vibration setting, the pulses it lets through, and the HUD's
// switch for it.
//
// The setting is the settings store's "vibration" (1 on, 0 off), on while it
// was never set: the key is written only when the player flips it, with the
// other settings in the same file. Pulses go to the process's Vibrator, which
// is silent where the device has none.

#include "platform/core/component.h"
#include "platform/resources/sprite.h"
#include "platform/ui/image.h"

namespace quiver {

struct Vibration {
    static constexpr const char* kSettingKey = "vibration";

    static bool enabled();
    static void setEnabled(bool on);
    // A pulse of `milliseconds` when the switch is on.
    static void pulse(int milliseconds);
};

// A canvas button's companion: `Toggle` (bound to the button) flips the
// setting; `icon` shows `onSprite` or `offSprite` as the setting stands, from
// the first frame on.
class VibrationSwitch : public Behaviour<VibrationSwitch> {
public:
    Ref<Image> icon;
    SpriteRef onSprite;
    SpriteRef offSprite;

    void onFirstFrame() override { show(); }

    void Toggle();

private:
    void show();
};

}  // namespace quiver
