#pragma once
// The sound output of the SDL port: the engine's mixer fed to SDL's audio
// callback (48 kHz stereo 16-bit, or what the device offers instead).
//
// When no output device can be opened, SDL's dummy driver takes its place:
// one log line says so and the game goes on silently, with sounds still
// lasting as long as their clips (the dummy driver pulls samples in real
// time). Should even that fail, the headless device keeps the time instead.
// The one line stands alone: what the sound library itself would print while
// SDL probes it (ALSA's "ALSA lib ..." lines) is dropped during the probe.

// Port code only: the targets that link a port library define QUIVER_PORT_CODE.
#ifndef QUIVER_PORT_CODE
#error "a backend header is port code: game and engine code reach the port through platform/engine/port.h"
#endif

#include <memory>
#include <string>

#include "platform/audio/mixer.h"

namespace quiver {

class SdlAudioDevice : public Mixer {
public:
    // Never fails; see above for what stands in for a missing device.
    static std::unique_ptr<AudioDevice> open();
    ~SdlAudioDevice() override;

    bool silent() const { return silent_; }

private:
    SdlAudioDevice(int rate, int channels) : Mixer(rate, channels) {}
    // A playing device on the audio driver now started (SDL's dummy one, which
    // the device then shuts down, when `onDummyDriver`); empty with SDL's
    // reason in `reason` when none opens.
    static std::unique_ptr<SdlAudioDevice> tryOpen(bool onDummyDriver, std::string& reason);
    static void callback(void* self, unsigned char* stream, int bytes);

    uint32_t device_ = 0;
    bool silent_ = false;
    bool ownsDummyDriver_ = false;
};

}  // namespace quiver
