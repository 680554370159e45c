#pragma once
// Scene-file fields that name sprites and textures: "resources/ui/next.png",
// a content path under content/resources/.

#include "platform/resources/resources.h"
#include "platform/resources/sprite.h"
#include "platform/scene_io/field_traits.h"

namespace quiver {

// The part of a content path below resources/; throws FieldError for anything else.
std::string resourcePathOf(const Json& j, LoadContext& ctx);

template <>
struct FieldTraits<SpriteRef> {
    static std::string typeName() { return "sprite"; }
    static SpriteRef read(const Json& j, LoadContext& ctx);
    static Json write(const SpriteRef& s) { return s ? Json(s->name) : Json(nullptr); }
};

template <>
struct FieldTraits<TextureRef> {
    static std::string typeName() { return "texture"; }
    static TextureRef read(const Json& j, LoadContext& ctx);
    static Json write(const TextureRef&) { return nullptr; }
};

}  // namespace quiver
