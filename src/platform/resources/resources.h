#pragma once
// The resource store: sprites, textures and text files under
// <content root>/resources, addressed by '/'-separated paths relative to it
// ("chinese/UI 2.0/2.0"; folder names may contain spaces).
//
// A sprite is a PNG file; its name is the file name without its extension and
// its rectangle is the whole image, sized from the PNG header (pixels are
// decoded later, by the renderer). Loads are cached by path, so the same file
// always gives the same Sprite and Texture objects; the cache lives until the
// content root changes or the process state is reset.
//
// A path that leaves the resources folder (absolute, or climbing out with
// "..") throws ResourcePathError. A missing file or folder is not an error:
// the load returns nothing and the absence is logged once per path; a file
// that is not a readable PNG is skipped with an error, also once. Main thread
// only.

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/resources/sprite.h"

namespace quiver {

class ResourcePathError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Resources {
public:
    static Resources& get();

    // Set by the app; until then, the content folder that findContentDir finds
    // (empty when there is none, and every load then finds nothing).
    void setContentRoot(std::filesystem::path root);
    const std::filesystem::path& contentRoot();
    std::filesystem::path resourcesDir();

    // The sprites directly in `folder` (sub-folders not included), sorted by
    // name in byte order. Files that are not readable PNGs are skipped and logged.
    std::vector<SpriteRef> loadSprites(std::string_view folder);
    // One PNG file; ".png" is added when the path has no extension. Null when absent.
    SpriteRef loadSprite(std::string_view path);
    TextureRef loadTexture(std::string_view path);
    // A whole file's bytes; empty when absent.
    std::optional<std::string> loadText(std::string_view path);

    void clear();

private:
    friend struct ProcessWideAccess;
    Resources() = default;
    // Also forgets the content root, so the next use looks it up again.
    void resetForProcess();

    std::filesystem::path insideRoot(std::string_view path) const;
    std::filesystem::path withPngExtension(std::filesystem::path path) const;
    SpriteRef spriteAt(const std::filesystem::path& relative);
    TextureRef textureAt(const std::filesystem::path& relative);
    void reportOnce(const std::string& key, const std::string& line, bool isError);

    std::filesystem::path root_;
    bool rootKnown_ = false;
    int nextTextureId_ = 1;
    std::unordered_map<std::string, TextureRef> textures_;
    std::unordered_map<std::string, SpriteRef> sprites_;
    std::unordered_set<std::string> reported_;
};

}  // namespace quiver
