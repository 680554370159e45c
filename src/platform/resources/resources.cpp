/*
 * Resolves relative paths to files on disk and hands out shared sprites and textures. Public loads
 * first pass through insideRoot, which checks the path and gives it one spelling, so that the
 * spelling can serve as cache key. Image loads then go through spriteAt, which builds on
 * textureAt, and both caches use the same key. Failed loads are not cached: a later call tries the
 * disk again, but its log line is not repeated.
 */
#include "platform/resources/resources.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <sstream>
#include <system_error>

#include "platform/core/content_path.h"
#include "platform/core/log.h"
#include "platform/core/process_state.h"
#include "platform/resources/png_header.h"

namespace quiver {

namespace fs = std::filesystem;

namespace {

bool hasPngExtension(const fs::path& file) {
    std::string ext = file.extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return ext == ".png";
}

std::string key(const fs::path& relative) { return relative.generic_string(); }

}  // namespace

Resources& Resources::get() { return processWide(&Resources::resetForProcess); }

void Resources::resetForProcess() {
    clear();
    root_.clear();
    rootKnown_ = false;
}

void Resources::setContentRoot(fs::path root) {
    // Cached textures hold file paths under the old root, so they are dropped before it changes.
    clear();
    root_ = std::move(root);
    rootKnown_ = true;
}

const fs::path& Resources::contentRoot() {
    if (!rootKnown_) {
        root_ = findContentDir(nullptr).value_or(fs::path());
        // Set even when nothing was found, so the search runs once and an empty root stays empty
        // until a new root is set or the state is reset.
        rootKnown_ = true;
    }
    return root_;
}

fs::path Resources::resourcesDir() {
    const fs::path& root = contentRoot();
    // An empty root must stay empty: joined with "resources" it would become a relative path,
    // looked up in the working directory.
    return root.empty() ? fs::path() : root / "resources";
}

// Keeps the content root. Forgetting reported_ lets the same absences be logged again, and ids
// restart at 1 because 0 marks textures made in code.
void Resources::clear() {
    textures_.clear();
    sprites_.clear();
    reported_.clear();
    nextTextureId_ = 1;
}

// The path in normal form ("." for the folder itself), or a throw when it
// would leave the resources folder.
fs::path Resources::insideRoot(std::string_view path) const {
    fs::path p{std::string(path)};
    if (p.has_root_name() || p.has_root_directory())
        throw ResourcePathError("resource path '" + std::string(path) +
                                "' is absolute; paths are relative to the resources folder");
    // Normalising folds inner ".." parts, so any that climb out end up in front: "a/../b" becomes
    // "b", while "a/../../b" becomes "../b" and is refused.
    fs::path normal = p.lexically_normal();
    if (!normal.empty() && *normal.begin() == "..")
        throw ResourcePathError("resource path '" + std::string(path) + "' leaves the resources folder");
    // Trailing slashes are removed so that "ui/" and "ui" share one key.
    std::string text = normal.generic_string();
    while (!text.empty() && text.back() == '/') text.pop_back();
    return text.empty() ? fs::path(".") : fs::path(text);
}

fs::path Resources::withPngExtension(fs::path path) const {
    // Only a missing extension is filled in. "icon2.0" already has one, ".0", and stays as it is.
    if (!path.has_extension()) path += ".png";
    return path;
}

void Resources::reportOnce(const std::string& key, const std::string& line, bool isError) {
    // insert reports false in second for a key already present. Callers prefix keys with
    // "folder:", "file:" or "text:", so one path can be reported once for each kind.
    if (!reported_.insert(key).second) return;
    if (isError) Log::error(line);
    else Log::write(line);
}

std::vector<SpriteRef> Resources::loadSprites(std::string_view folder) {
    fs::path relative = insideRoot(folder);
    fs::path dir = resourcesDir().empty() ? fs::path() : resourcesDir() / relative;
    std::error_code ec;
    if (dir.empty() || !fs::is_directory(dir, ec)) {
        reportOnce("folder:" + key(relative), "resources: no sprite folder '" + std::string(folder) + "'", false);
        return {};
    }
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(dir, ec))
        if (entry.is_regular_file(ec) && hasPngExtension(entry.path())) files.push_back(entry.path().filename());
    // Directory order is unspecified, hence the sort. Comparing stems puts "a.png" before
    // "a-b.png", which whole file names would reverse because '-' sorts below '.'. The whole name
    // only breaks ties, as between "a.PNG" and "a.png".
    std::sort(files.begin(), files.end(), [](const fs::path& a, const fs::path& b) {
        std::string sa = a.stem().string(), sb = b.stem().string();
        return sa != sb ? sa < sb : a.string() < b.string();
    });
    std::vector<SpriteRef> sprites;
    // In the top folder the bare file name is used, since "./x.png" would be a different key from
    // the "x.png" that loadSprite looks up.
    for (const auto& file : files)
        if (auto sprite = spriteAt(relative == "." ? file : relative / file)) sprites.push_back(std::move(sprite));
    return sprites;
}

SpriteRef Resources::loadSprite(std::string_view path) { return spriteAt(withPngExtension(insideRoot(path))); }

TextureRef Resources::loadTexture(std::string_view path) { return textureAt(withPngExtension(insideRoot(path))); }

SpriteRef Resources::spriteAt(const fs::path& relative) {
    if (auto it = sprites_.find(key(relative)); it != sprites_.end()) return it->second;
    TextureRef texture = textureAt(relative);
    if (!texture) return nullptr;
    auto sprite = std::make_shared<const Sprite>(
        Sprite{relative.stem().string(), texture, Rect{0, 0, float(texture->width), float(texture->height)}});
    sprites_.emplace(key(relative), sprite);
    return sprite;
}

TextureRef Resources::textureAt(const fs::path& relative) {
    if (auto it = textures_.find(key(relative)); it != textures_.end()) return it->second;
    fs::path file = resourcesDir().empty() ? fs::path() : resourcesDir() / relative;
    std::error_code ec;
    if (file.empty() || !fs::is_regular_file(file, ec)) {
        reportOnce("file:" + key(relative), "resources: no image '" + key(relative) + "'", false);
        return nullptr;
    }
    auto header = readPngHeader(file);
    if (!header) {
        reportOnce("file:" + key(relative), "resources: '" + key(relative) + "' is not a readable PNG image", true);
        return nullptr;
    }
    // An id is used up only once the header has been read. The int casts fit because the header
    // parser refuses sizes above 2^31 - 1.
    auto texture =
        std::make_shared<const Texture>(Texture{nextTextureId_++, int(header->width), int(header->height), file});
    textures_.emplace(key(relative), texture);
    return texture;
}

// Text is read from disk on each call, not cached. Binary mode keeps line endings as they are, and
// an existing empty file gives an empty string, not nullopt.
std::optional<std::string> Resources::loadText(std::string_view path) {
    fs::path relative = insideRoot(path);
    fs::path file = resourcesDir().empty() ? fs::path() : resourcesDir() / relative;
    std::error_code ec;
    std::ifstream in;
    if (!file.empty() && fs::is_regular_file(file, ec)) in.open(file, std::ios::binary);
    if (!in.is_open()) {
        reportOnce("text:" + key(relative), "resources: no text file '" + key(relative) + "'", false);
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace quiver
