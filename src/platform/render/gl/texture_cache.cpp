/*
 * Hands out a GL texture name for a texture's file, decoding and uploading it on the first
 * request. The one-pixel white texture is made in the constructor, because every fallback returns
 * it. All names belong to the cache and are deleted with it, so the GL functions it refers to must
 * outlive it.
 */
#include "platform/render/gl/texture_cache.h"

#include <vector>

#include <stb/stb_image.h>

#include "platform/core/log.h"
#include "platform/render/gl/frame_image.h"

namespace quiver {

TextureCache::TextureCache(const GlApi& gl) : gl_(gl) {
    const unsigned char white[4] = {255, 255, 255, 255};
    white_ = upload(1, 1, white);
}

TextureCache::~TextureCache() {
    // Files that failed to decode share white_, so it is skipped here and deleted once below.
    for (auto& [file, id] : byFile_)
        if (id != white_) gl_.DeleteTextures(1, &id);
    gl_.DeleteTextures(1, &white_);
}

void sampleLinearClamped(const GlApi& gl) {
    // GL's default minifying filter expects mipmaps, and only level 0 is uploaded; without this
    // line the texture would be incomplete and not show its pixels.
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

GLuint TextureCache::upload(int width, int height, const unsigned char* rgba) {
    GLuint id = 0;
    gl_.GenTextures(1, &id);
    // The new texture stays bound on the active unit after the return, so a first request changes
    // the caller's binding.
    gl_.BindTexture(GL_TEXTURE_2D, id);
    gl_.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    gl_.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    sampleLinearClamped(gl_);
    return id;
}

GLuint TextureCache::decode(const std::filesystem::path& file) {
    int width = 0, height = 0, channels = 0;
    unsigned char* pixels = stbi_load(file.string().c_str(), &width, &height, &channels, 4);
    if (!pixels) {
        Log::error("texture " + file.string() + " cannot be decoded (" + stbi_failure_reason() + "); drawn white");
        return white_;
    }
    std::vector<uint8_t> flipped = flippedRows(pixels, width, height);
    stbi_image_free(pixels);
    return upload(width, height, flipped.data());
}

GLuint TextureCache::textureFor(const Texture* texture) {
    if (!texture || texture->path.empty()) return white_;
    auto [it, added] = byFile_.try_emplace(texture->path, white_);
    if (added) it->second = decode(texture->path);
    return it->second;
}

}  // namespace quiver
