/*
 * Connects the run's sound cues to the loaded sound player. Loading sets a static hook that looks
 * up the class-wide instance on each call, so the hook holds no pointer to a particular player.
 */
#include "presentation/audio_manager.h"

#include "platform/core/instance.h"
#include "platform/core/world.h"
#include "run/run_cues.h"

namespace quiver {

void AudioManager::onLoad() {
    RunCues::playHook = playCue;
    // A later copy leaves here, before it could replace the instance or be kept across loads.
    if (instance.get()) {
        World::get().destroyImmediate(object());
        return;
    }
    World::get().keepAcrossLoads(object());
    instance = selfAs<AudioManager>();
}

void AudioManager::PlayRotationSound() {
    auto& source = required(audioSource, "AudioManager.audioSource");
    // The two level cues make no such check, so they start even while a tap still sounds.
    if (!source.isPlaying()) source.playOneShot(rotationSound);
}

void AudioManager::PlayLevelComplete() { required(audioSource, "AudioManager.audioSource").playOneShot(levelComplete); }

void AudioManager::PlayLevelFail() { required(audioSource, "AudioManager.audioSource").playOneShot(levelFail); }

bool AudioManager::playCue(RunCues::Sound sound) {
    auto* audio = current();
    if (!audio) return false;
    switch (sound) {
        case RunCues::Sound::Tap: audio->PlayRotationSound(); break;
        case RunCues::Sound::LevelComplete: audio->PlayLevelComplete(); break;
        case RunCues::Sound::LevelFail: audio->PlayLevelFail(); break;
    }
    return true;
}

}  // namespace quiver
