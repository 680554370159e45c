/*
 * Each voice is a map entry that start() adds, stop() erases and mix() advances, so being in the
 * map is what counts as sounding. One mutex guards the map, because mix() runs on a different
 * thread from the callers. A voice keeps a fractional position in its clip and a step set when it
 * starts, and mix() erases it once that position reaches the clip's length.
 */
#include "platform/audio/mixer.h"

#include <algorithm>
#include <cmath>

namespace quiver {

Mixer::Mixer(int outputRate, int outputChannels)
    : outputRate_(std::max(1, outputRate)), outputChannels_(std::clamp(outputChannels, 1, 8)) {}

AudioDevice::Voice Mixer::start(std::shared_ptr<const AudioClip> clip, float volume) {
    // Voice numbers start at 1, so 0 tells the caller that nothing was started.
    if (!clip || clip->frameCount() == 0 || clip->sampleRate <= 0) return 0;
    clip->decoded();  // here on the starting thread, never in mix()
    std::lock_guard lock(mutex_);
    Voice v = nextVoice_++;
    // A 24000 Hz clip on a 48000 Hz output steps by 0.5, so each clip frame spans two output
    // frames.
    double step = double(clip->sampleRate) / double(outputRate_);
    voices_.emplace(v, Playing{std::move(clip), std::clamp(volume, 0.0f, 1.0f), 0.0, step});
    return v;
}

void Mixer::stop(Voice voice) {
    std::lock_guard lock(mutex_);
    voices_.erase(voice);
}

bool Mixer::isSounding(Voice voice) const {
    std::lock_guard lock(mutex_);
    return voices_.count(voice) != 0;
}

size_t Mixer::soundingCount() const {
    std::lock_guard lock(mutex_);
    return voices_.size();
}

// One channel of one clip frame, as the output channel hears it.
float Mixer::sampleAt(const Playing& p, size_t frame, int outputChannel) const {
    const AudioClip& clip = *p.clip;
    const int16_t* f = clip.samples.data() + frame * size_t(clip.channels);
    if (clip.channels == 1) return f[0];
    if (outputChannels_ == 1) return (float(f[0]) + float(f[1])) * 0.5f;
    return f[std::min(outputChannel, 1)];
}

void Mixer::mix(int16_t* out, size_t frames) {
    size_t channels = size_t(outputChannels_);
    sum_.assign(frames * channels, 0.0f);
    {
        std::lock_guard lock(mutex_);
        for (auto it = voices_.begin(); it != voices_.end();) {
            Playing& p = it->second;
            size_t length = p.clip->frameCount();
            size_t n = 0;
            for (; n < frames && p.position < double(length); ++n, p.position += p.step) {
                size_t i0 = size_t(p.position);
                // The last frame blends with itself; without the min, i1 would read past the
                // samples.
                size_t i1 = std::min(i0 + 1, length - 1);
                float t = float(p.position - double(i0));
                for (size_t c = 0; c < channels; ++c) {
                    float a = sampleAt(p, i0, int(c)), b = sampleAt(p, i1, int(c));
                    sum_[n * channels + c] += (a + (b - a) * t) * p.volume;
                }
            }
            it = p.position >= double(length) ? voices_.erase(it) : std::next(it);
        }
    }
    // Clamping waits for the full sum: voices at 30000 and 10000 give 32767, not a wrapped value.
    for (size_t i = 0; i < sum_.size(); ++i) out[i] = int16_t(std::lround(std::clamp(sum_[i], -32768.0f, 32767.0f)));
}

}  // namespace quiver
