#pragma once
// Scene-file fields that name sounds: "sounds/tap.wav", a WAV file under content/,
// loaded once per process.

#include <memory>

#include "platform/audio/audio_clip.h"
#include "platform/scene_io/field_traits.h"

namespace quiver {

template <>
struct FieldTraits<std::shared_ptr<const AudioClip>> {
    static std::string typeName() { return "sound"; }
    static std::shared_ptr<const AudioClip> read(const Json& j, LoadContext& ctx);
    static Json write(const std::shared_ptr<const AudioClip>& c) { return c ? Json(c->name) : Json(nullptr); }
};

}  // namespace quiver
