#pragma once
// The browser's vibration: navigator.vibrate where the browser offers it (most
// phones' browsers; none on iPhones or desktops), nothing elsewhere.
// Module.quiverVibrations counts the pulses handed to the browser.

#ifndef QUIVER_PORT_CODE
#error "a backend header is port code: game and engine code reach the port through platform/engine/port.h"
#endif

#include "platform/audio/vibrator.h"

namespace quiver {

class WebVibrator : public Vibrator {
public:
    void pulse(int milliseconds) override;
};

}  // namespace quiver
