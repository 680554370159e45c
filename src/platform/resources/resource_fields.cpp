/*
 * Turns a JSON path into a loaded sprite or texture, with null meaning none and every other
 * failure a FieldError that the caller can place in the scene file.
 */
#include "platform/resources/resource_fields.h"

namespace quiver {

std::string resourcePathOf(const Json& j, LoadContext& ctx) {
    if (!j.is_string()) throw FieldError("", "expected a path under resources/, got " + describeJson(j));
    std::string path = j.get<std::string>();
    ctx.contentFile(path);  // inside content/ and present
    const std::string prefix = "resources/";
    // rfind from position 0 matches only at the start. "resources/ui/next.png" passes and returns
    // "ui/next.png".
    if (path.rfind(prefix, 0) != 0) throw FieldError("", "\"" + path + "\" is not under resources/");
    return path.substr(prefix.size());
}

SpriteRef FieldTraits<SpriteRef>::read(const Json& j, LoadContext& ctx) {
    if (j.is_null()) return nullptr;
    auto sprite = Resources::get().loadSprite(resourcePathOf(j, ctx));
    // The get is sure to find a string, since resourcePathOf has thrown for anything else.
    if (!sprite) throw FieldError("", "\"" + j.get<std::string>() + "\" is not a readable PNG sprite");
    return sprite;
}

TextureRef FieldTraits<TextureRef>::read(const Json& j, LoadContext& ctx) {
    if (j.is_null()) return nullptr;
    auto texture = Resources::get().loadTexture(resourcePathOf(j, ctx));
    if (!texture) throw FieldError("", "\"" + j.get<std::string>() + "\" is not a readable PNG texture");
    return texture;
}

}  // namespace quiver
