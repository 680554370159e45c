#include "platform/audio/audio_fields.h"

#include <map>

#include "platform/core/process_state.h"

namespace quiver {

std::shared_ptr<const AudioClip> FieldTraits<std::shared_ptr<const AudioClip>>::read(const Json& j, LoadContext& ctx) {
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

}  // namespace quiver
