#pragma once
// A software mixer: the audio device of a port whose sound output pulls
// samples (the SDL port's audio callback calls mix()).
//
// Each start() adds a voice that plays its clip once from the beginning,
// resampled to the output rate (linear interpolation) and mapped to the
// output channels (mono to every channel, stereo down to mono by the
// average); mix() sums the voices, scaled by their volumes, and clamps the
// sum to 16 bits. A voice sounds until mix() has played its last frame or it
// is stopped. A clip not yet decoded is decoded by the start() that first
// sounds it. Thread-safe: the main thread starts and asks, the audio thread mixes.

#include <map>
#include <mutex>

#include "platform/audio/audio_device.h"

namespace quiver {

class Mixer : public AudioDevice {
public:
    Mixer(int outputRate, int outputChannels);

    Voice start(std::shared_ptr<const AudioClip> clip, float volume) override;
    void stop(Voice voice) override;
    bool isSounding(Voice voice) const override;

    // Writes `frames` frames of interleaved output into `out`, overwriting it.
    void mix(int16_t* out, size_t frames);

    int outputChannels() const { return outputChannels_; }
    size_t soundingCount() const;

private:
    struct Playing {
        std::shared_ptr<const AudioClip> clip;
        float volume = 1;
        double position = 0;  // in the clip's frames
        double step = 1;      // clip frames per output frame
    };

    float sampleAt(const Playing& p, size_t frame, int outputChannel) const;

    int outputRate_;
    int outputChannels_;
    mutable std::mutex mutex_;
    std::map<Voice, Playing> voices_;
    Voice nextVoice_ = 1;
    std::vector<float> sum_;
};

}  // namespace quiver
