/*
 * Turns play calls into device voices and remembers their handles, one for play() and a list for
 * one-shots. Both calls pass canStart first, and stop() and isPlaying() cover the single handle
 * and the list alike.
 */
#include "platform/audio/audio_source.h"

#include <algorithm>

#include "platform/core/log.h"
#include "platform/core/scene_object.h"

namespace quiver {

// The assignment leaves the voice handles out, so a copy cannot stop or report sounds that the
// other source started.
AudioSource::AudioSource(const AudioSource& other) : Behaviour(other) { *this = other; }

AudioSource& AudioSource::operator=(const AudioSource& other) {
    clip = other.clip;
    volume = other.volume;
    playOnLoad = other.playOnLoad;
    return *this;
}

void AudioSource::onLoad() {
    if (playOnLoad) play();
}

void AudioSource::onDisable() { stop(); }

bool AudioSource::canStart(const std::shared_ptr<const AudioClip>& c, const char* call) const {
    if (!c) {
        Log::error("AudioSource on '" + sceneObject().name + "': " + call + " without a clip");
        return false;
    }
    // An inactive source is refused without a log entry, unlike a missing clip.
    return isActiveAndEnabled();
}

void AudioSource::play() {
    if (!canStart(clip, "play")) return;
    auto& device = AudioDevice::get();
    device.stop(played_);
    played_ = device.start(clip, volume);
}

void AudioSource::playOneShot(std::shared_ptr<const AudioClip> oneShot, float volumeScale) {
    if (!canStart(oneShot, "playOneShot")) return;
    auto& device = AudioDevice::get();
    // Finished voices are dropped before each new one, so the list does not grow with every
    // one-shot ever played.
    std::erase_if(oneShots_, [&](AudioDevice::Voice v) { return !device.isSounding(v); });
    oneShots_.push_back(device.start(std::move(oneShot), volume * volumeScale));
}

void AudioSource::stop() {
    auto& device = AudioDevice::get();
    device.stop(played_);
    played_ = 0;
    for (auto v : oneShots_) device.stop(v);
    oneShots_.clear();
}

bool AudioSource::isPlaying() const {
    auto& device = AudioDevice::get();
    return device.isSounding(played_) ||
           std::any_of(oneShots_.begin(), oneShots_.end(), [&](AudioDevice::Voice v) { return device.isSounding(v); });
}

}  // namespace quiver
