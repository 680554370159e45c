#pragma once
// The player's vibration switch and the pulses it lets through.
//
// The switch is the settings store's "vibration" (1 on, 0 off), on while it was
// never set: the key is written only when the player flips it, with the other
// settings in the same file. Pulses go to the process's Vibrator, which is
// silent where the device has none.

namespace quiver {

struct Vibration {
    static constexpr const char* kSettingKey = "vibration";

    static bool enabled();
    static void setEnabled(bool on);
    // A pulse of `milliseconds` when the switch is on.
    static void pulse(int milliseconds);
};

}  // namespace quiver
