#include "platform/audio/audio_fields.h"

#include <filesystem>
#include <map>

#include "platform/core/process_state.h"
#include "platform/scene_io/scene_file.h"

namespace quiver {

namespace {

// What a missing or broken sound file plays: nothing, without an error at every play.
std::shared_ptr<const AudioClip> silentStandIn(const std::string& contentPath) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = std::filesystem::path(contentPath).stem().string();
    clip->sampleRate = 48000;
    clip->channels = 1;
    return clip;
}

}  // namespace

// A missing or broken file is logged once (the stand-in is cached like a clip) and stays silent.
std::shared_ptr<const AudioClip> FieldTraits<std::shared_ptr<const AudioClip>>::read(const Json& j, LoadContext& ctx) {
    if (j.is_null()) return nullptr;
    if (!j.is_string()) throw FieldError("", "expected a WAV file path, got " + describeJson(j));
    std::string path = j.get<std::string>();
    std::string normal = normalContentPath(path);
    if (normal.empty()) throw FieldError("", "path \"" + path + "\" leaves content/");
    static auto* cache = [] {
        auto* m = new std::map<std::string, std::shared_ptr<const AudioClip>>();
        ProcessState::onReset([m] { m->clear(); });
        return m;
    }();
    std::string key = (SceneFiles::get().contentRoot() / normal).string();
    if (auto it = cache->find(key); it != cache->end()) return it->second;
    std::shared_ptr<const AudioClip> clip;
    try {
        clip = AudioClip::loadWav(ctx.contentFile(normal));
    } catch (const FieldError& e) {
        ctx.missingAsset(e.what());
        clip = silentStandIn(normal);
    } catch (const AudioClipError& e) {
        ctx.missingAsset(e.what());
        clip = silentStandIn(normal);
    }
    (*cache)[key] = clip;
    return clip;
}

}  // namespace quiver
