#pragma once
// A player of clips on a scene object.
//
// play() starts `clip` from the beginning, cutting off the sound an earlier
// play() started; playOneShot() starts a clip over whatever sounds, so
// several may sound together. isPlaying() is true while any of them is still
// within its length. stop() silences them all, and so does the source being
// disabled, deactivated or destroyed. A source that is not active and enabled
// does not start sounds. Volume is read when a sound starts.
//
// A copy of a source (with its object) has the same clip and volume but
// plays nothing until told to.

#include <memory>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_device.h"
#include "platform/core/component.h"

namespace quiver {

class AudioSource : public Behaviour<AudioSource> {
public:
    std::shared_ptr<const AudioClip> clip;
    float volume = 1;
    bool playOnLoad = false;

    AudioSource() = default;
    AudioSource(const AudioSource& other);
    AudioSource& operator=(const AudioSource& other);

    void onLoad() override;
    void onDisable() override;

    void play();
    void stop();
    void playOneShot(std::shared_ptr<const AudioClip> oneShot, float volumeScale = 1);
    bool isPlaying() const;

private:
    bool canStart(const std::shared_ptr<const AudioClip>& c, const char* call) const;

    AudioDevice::Voice played_ = 0;
    std::vector<AudioDevice::Voice> oneShots_;
};

}  // namespace quiver
