#pragma once
// GPU copies of the textures that sprites and raw images show, made on first
// use from the texture's PNG file (decoded with stb_image, stored bottom row
// first so sprite rectangles, measured from the bottom, apply as they are).
// A texture made in code, or one whose file cannot be decoded (logged once),
// draws as plain white. Textures are keyed by file, so a resource store
// that starts over never gets another file's pixels.

#include <filesystem>
#include <map>

#include "platform/render/gl/gl_api.h"
#include "platform/resources/texture.h"

namespace quiver {

class TextureCache {
public:
    explicit TextureCache(const GlApi& gl);
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    GLuint textureFor(const Texture* texture);

private:
    GLuint upload(int width, int height, const unsigned char* rgbaBottomRowFirst);
    GLuint decode(const std::filesystem::path& file);

    const GlApi& gl_;
    GLuint white_ = 0;
    std::map<std::filesystem::path, GLuint> byFile_;
};

// Linear filtering and edge clamping for the texture bound to GL_TEXTURE_2D:
// how every texture the renderer draws is sampled.
void sampleLinearClamped(const GlApi& gl);

}  // namespace quiver
