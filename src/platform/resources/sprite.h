#pragma once
// A sprite: a named rectangle of a texture. Sprites are shared and immutable;
// widgets hold them as SpriteRef, and "the same sprite" means the same object
// (the resource store hands out one object per file).

#include <memory>
#include <string>

#include "platform/resources/rect.h"
#include "platform/resources/texture.h"

namespace quiver {

struct Sprite {
    std::string name;
    std::shared_ptr<const Texture> texture;
    Rect rect;  // pixels within the texture

    // A sprite over a whole texture of its own that exists only in code, for
    // tests and generated content.
    static std::shared_ptr<const Sprite> make(std::string name, int width, int height) {
        auto texture = std::make_shared<Texture>(Texture{0, width, height, {}});
        return std::make_shared<const Sprite>(
            Sprite{std::move(name), std::move(texture), Rect{0, 0, float(width), float(height)}});
    }
};

using SpriteRef = std::shared_ptr<const Sprite>;
using TextureRef = std::shared_ptr<const Texture>;

}  // namespace quiver
