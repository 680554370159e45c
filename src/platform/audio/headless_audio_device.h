#pragma once
// An audio device without output, for tests and the headless port. A voice
// sounds for its clip's length on the frame clock (unscaled time), so a run
// with a fixed step repeats exactly; pausing game time does not stop sounds.
// Every start is recorded, so tests can see which cues played.

#include <map>
#include <vector>

#include "platform/audio/audio_device.h"

namespace quiver {

class HeadlessAudioDevice : public AudioDevice {
public:
    struct Start {
        std::shared_ptr<const AudioClip> clip;
        float volume;
        double at;  // unscaled time
    };

    Voice start(std::shared_ptr<const AudioClip> clip, float volume) override;
    void stop(Voice voice) override;
    bool isSounding(Voice voice) const override;

    const std::vector<Start>& starts() const { return starts_; }
    size_t soundingCount() const;

    // The process's device when it is a headless one, else null.
    static HeadlessAudioDevice* active();

private:
    bool sounding(const Start& s, double now) const;
    void forgetFinished(double now);

    std::map<Voice, Start> voices_;
    std::vector<Start> starts_;
    Voice nextVoice_ = 1;
};

}  // namespace quiver
