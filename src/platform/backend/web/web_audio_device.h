#pragma once
// The sound output of the browser port: the engine's mixer pulled by a Web
// Audio script processor (stereo at the audio context's rate, 2048 frames a
// pull, converted to floats on the page).
//
// Browsers keep an audio context suspended until the player's first gesture;
// until it runs, and whenever it is suspended again, the page pulls and drops
// the mixer's output in real time, so sounds still last as long as their
// clips. Without Web Audio the headless device keeps the time instead, and one
// log line says so.

// Port code only: the targets that link a port library define QUIVER_PORT_CODE.
#ifndef QUIVER_PORT_CODE
#error "a backend header is port code: game and engine code reach the port through platform/engine/port.h"
#endif

#include <memory>
#include <vector>

#include "platform/audio/mixer.h"

namespace quiver {

class WebAudioDevice : public Mixer {
public:
    // Never fails; see above for what stands in for a missing Web Audio.
    static std::unique_ptr<AudioDevice> open();
    ~WebAudioDevice() override;
    WebAudioDevice(const WebAudioDevice&) = delete;
    WebAudioDevice& operator=(const WebAudioDevice&) = delete;

    // Asks the browser to start the audio context; call from an input event
    // handler, where the browser lets a page start sound.
    static void resumeAfterGesture();
    // The page is hidden: the context is suspended and nothing is pulled;
    // when shown again it runs on if it ran before.
    static void suspendWhileHidden();
    static void resumeWhenShown();

    // The page's pull: the next `frames` frames of interleaved stereo, or
    // null when no device is open.
    static const int16_t* pull(int frames);

private:
    explicit WebAudioDevice(int rate) : Mixer(rate, 2) {}

    std::vector<int16_t> buffer_;
};

}  // namespace quiver
