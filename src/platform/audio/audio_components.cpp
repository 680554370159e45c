// Scene-file table of the audio source, and the clip field ("sounds/tap.wav").

#include <map>

#include "platform/audio/audio_source.h"
#include "platform/core/process_state.h"
#include "platform/scene_io/platform_components.h"

namespace quiver {

template <>
struct FieldTraits<std::shared_ptr<const AudioClip>> {
    static std::string typeName() { return "sound"; }
    static std::shared_ptr<const AudioClip> read(const Json& j, LoadContext& ctx) {
        if (j.is_null()) return nullptr;
        if (!j.is_string()) throw FieldError("", "expected a WAV file path, got " + describeJson(j));
        auto full = ctx.contentFile(j.get<std::string>());
        static auto* cache = [] {
            auto* m = new std::map<std::string, std::shared_ptr<const AudioClip>>();
            ProcessState::onReset([m] { m->clear(); });
            return m;
        }();
        if (auto it = cache->find(full.string()); it != cache->end()) return it->second;
        try {
            auto clip = AudioClip::loadWav(full);
            (*cache)[full.string()] = clip;
            return clip;
        } catch (const AudioClipError& e) {
            throw FieldError("", e.what());
        }
    }
    static Json write(const std::shared_ptr<const AudioClip>& c) { return c ? Json(c->name) : Json(nullptr); }
};

ComponentTable audioComponents() {
    return {component<AudioSource>("AudioSource", {field("clip", &AudioSource::clip), field("volume", &AudioSource::volume),
                                                   field("playOnLoad", &AudioSource::playOnLoad)})};
}

}  // namespace quiver
