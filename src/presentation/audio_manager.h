#pragma once
// The sound player: one audio source for the tap, level-complete and
// level-fail cues. The first copy loaded lives for the whole process; any
// later copy removes its own object at once.

#include <memory>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/core/process_state.h"
#include "platform/core/scene_object.h"
#include "run/run_cues.h"

namespace quiver {

class AudioManager : public Behaviour<AudioManager> {
public:
    inline static ClassWide<Ref<AudioManager>> instance{"AudioManager.instance"};

    Ref<AudioSource> audioSource;
    std::shared_ptr<const AudioClip> levelComplete;
    std::shared_ptr<const AudioClip> rotationSound;
    std::shared_ptr<const AudioClip> levelFail;

    void onLoad() override;

    // The tap cue, skipped while the source is playing.
    void PlayRotationSound();
    void PlayLevelComplete();
    void PlayLevelFail();

    // The class-wide instance, or null: a level without a sound player plays no cues.
    static AudioManager* current() { return instance.get().get(); }
    // The run's sound cues, hooked in on load; false when no sound player is loaded.
    static bool playCue(RunCues::Sound sound);
};

}  // namespace quiver
