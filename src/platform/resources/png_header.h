#pragma once
// The size of a PNG image, read from its header alone (signature and IHDR
// chunk, the first 24 bytes) without decoding the image.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>

namespace quiver {

struct PngHeader {
    uint32_t width = 0;
    uint32_t height = 0;
};

// Empty when the bytes are not a PNG signature followed by a well-formed
// IHDR chunk with a non-zero size.
std::optional<PngHeader> parsePngHeader(std::string_view bytes);
std::optional<PngHeader> readPngHeader(const std::filesystem::path& file);

}  // namespace quiver
