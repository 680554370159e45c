#pragma once
// The sound output: starts clips as voices that mix over one another.
//
// One device serves the process. Until a port installs its own, the headless
// device serves, so sources never need to test for a missing device; a
// process reset goes back to a fresh headless device.

#include <cstdint>
#include <memory>

#include "platform/audio/audio_clip.h"

namespace quiver {

class AudioDevice {
public:
    // Names one started sound; 0 names none.
    using Voice = uint64_t;

    virtual ~AudioDevice() = default;

    // Starts the clip from its beginning at once, over whatever already
    // sounds. volume is 0 to 1.
    virtual Voice start(std::shared_ptr<const AudioClip> clip, float volume) = 0;
    virtual void stop(Voice voice) = 0;
    // False once the voice has played to its end or was stopped, and for unknown voices.
    virtual bool isSounding(Voice voice) const = 0;

    static AudioDevice& get();
    static void install(std::unique_ptr<AudioDevice> device);
};

}  // namespace quiver
