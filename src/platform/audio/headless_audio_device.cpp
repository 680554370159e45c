/*
 * Simulates playback by the clock alone: a start stores the clip, its volume and the current time,
 * and later queries compare the time passed with the clip's length. Finished voices stay in the
 * map until the next start sweeps them out, so being in the map does not mean sounding.
 */
#include "platform/audio/headless_audio_device.h"

#include <algorithm>

#include "platform/core/time.h"

namespace quiver {

// A 1.5-second clip started at 2.0 sounds until just before 3.5; an empty clip never does.
bool HeadlessAudioDevice::sounding(const Start& s, double now) const { return now - s.at < double(s.clip->length()); }

void HeadlessAudioDevice::forgetFinished(double now) {
    std::erase_if(voices_, [&](const auto& entry) { return !sounding(entry.second, now); });
}

AudioDevice::Voice HeadlessAudioDevice::start(std::shared_ptr<const AudioClip> clip, float volume) {
    if (!clip) return 0;
    double now = Time::unscaledTime();
    forgetFinished(now);
    Start s{std::move(clip), std::clamp(volume, 0.0f, 1.0f), now};
    // Recorded as a copy before the move below, so the record outlasts the voice.
    starts_.push_back(s);
    Voice v = nextVoice_++;
    voices_.emplace(v, std::move(s));
    return v;
}

void HeadlessAudioDevice::stop(Voice voice) { voices_.erase(voice); }

bool HeadlessAudioDevice::isSounding(Voice voice) const {
    auto it = voices_.find(voice);
    return it != voices_.end() && sounding(it->second, Time::unscaledTime());
}

size_t HeadlessAudioDevice::soundingCount() const {
    double now = Time::unscaledTime();
    return size_t(
        std::count_if(voices_.begin(), voices_.end(), [&](const auto& e) { return sounding(e.second, now); }));
}

HeadlessAudioDevice* HeadlessAudioDevice::active() { return dynamic_cast<HeadlessAudioDevice*>(&AudioDevice::get()); }

}  // namespace quiver
