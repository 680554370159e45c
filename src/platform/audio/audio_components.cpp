// Scene-file table of the audio source.

#include "platform/audio/audio_fields.h"
#include "platform/audio/audio_source.h"
#include "platform/scene_io/platform_components.h"

namespace quiver {

// Ties the scene-file names clip, volume and playOnLoad to the AudioSource members they fill; the
// voices a source has started are not listed.
ComponentTable audioComponents() {
    return {
        component<AudioSource>("AudioSource", {field("clip", &AudioSource::clip), field("volume", &AudioSource::volume),
                                               field("playOnLoad", &AudioSource::playOnLoad)})};
}

}  // namespace quiver
