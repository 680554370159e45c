/*
 * Reads the setting from the store on each call instead of caching it, so a flip applies from the
 * next pulse; Toggle writes first, then redraws the icon from the stored value.
 */
#include "presentation/vibration.h"

#include "platform/audio/vibrator.h"
#include "platform/core/settings.h"

namespace quiver {

bool Vibration::enabled() { return Settings::get().getInt(kSettingKey, 1) != 0; }

void Vibration::setEnabled(bool on) { Settings::get().setInt(kSettingKey, on ? 1 : 0); }

void Vibration::pulse(int milliseconds) {
    if (milliseconds > 0 && enabled()) Vibrator::get().pulse(milliseconds);
}

void VibrationSwitch::Toggle() {
    Vibration::setEnabled(!Vibration::enabled());
    show();
}

void VibrationSwitch::show() {
    if (icon) icon->sprite = Vibration::enabled() ? onSprite : offSprite;
}

}  // namespace quiver
