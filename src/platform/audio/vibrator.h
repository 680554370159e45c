#pragma once
// The device's vibration motor: short pulses felt with the game's hits.
//
// One vibrator serves the process. Until a port installs its own, a silent one
// serves, which keeps the pulses asked of it (tests read them), so callers never
// test for a missing motor; a process reset goes back to a fresh silent one.
// Whether the player wants pulses at all is the game's setting, not the
// vibrator's.

#include <memory>
#include <vector>

namespace quiver {

class Vibrator {
public:
    virtual ~Vibrator() = default;

    // One pulse of `milliseconds`, at once; nothing where the device has no motor.
    virtual void pulse(int milliseconds) = 0;

    static Vibrator& get();
    static void install(std::unique_ptr<Vibrator> vibrator);
};

class SilentVibrator : public Vibrator {
public:
    void pulse(int milliseconds) override { pulses_.push_back(milliseconds); }
    // Every pulse asked for, in order, in milliseconds.
    const std::vector<int>& pulses() const { return pulses_; }

private:
    std::vector<int> pulses_;
};

}  // namespace quiver
