#include "presentation/audio_manager.h"

#include "platform/core/instance.h"
#include "platform/core/world.h"

namespace quiver {

void AudioManager::onLoad() {
    if (instance.get()) {
        World::get().destroyImmediate(object());
        return;
    }
    World::get().keepAcrossLoads(object());
    instance = selfAs<AudioManager>();
}

void AudioManager::PlayRotationSound() {
    auto& source = required(audioSource, "AudioManager.audioSource");
    if (!source.isPlaying()) source.playOneShot(rotationSound);
}

void AudioManager::PlayLevelComplete() { required(audioSource, "AudioManager.audioSource").playOneShot(levelComplete); }

void AudioManager::PlayLevelFail() { required(audioSource, "AudioManager.audioSource").playOneShot(levelFail); }

}  // namespace quiver
