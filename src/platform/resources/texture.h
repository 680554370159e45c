#pragma once
// A texture as the resource store knows it: an identity, its pixel size and
// the file it comes from. Pixels are not held here; the renderer decodes the
// file on first use and keys its GPU copy on `id`.

#include <filesystem>

namespace quiver {

struct Texture {
    int id = 0;  // 0: not from the store (made in code)
    int width = 0;
    int height = 0;
    std::filesystem::path path;  // absolute; empty when made in code
};

}  // namespace quiver
