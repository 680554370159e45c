/*
 * Checks the fixed 24-byte start of a PNG and takes the image size from it, with the file reader
 * handing its bytes to the parser.
 */
#include "platform/resources/png_header.h"

#include <fstream>

namespace quiver {

namespace {

constexpr std::string_view kSignature{"\x89PNG\r\n\x1a\n", 8};
constexpr size_t kHeaderBytes = 8 + 4 + 4 + 8;  // signature, chunk length, chunk type, width and height
constexpr uint32_t kIhdrLength = 13;
// PNG limits each dimension to 2^31 - 1.
constexpr uint32_t kMaxDimension = 0x7fffffffu;

uint32_t bigEndian32(std::string_view bytes, size_t at) {
    uint32_t v = 0;
    // The unsigned char cast keeps bytes from 0x80 up from sign-extending into the higher bits.
    // Bytes 00 00 01 00 give 256.
    for (size_t i = 0; i < 4; ++i) v = (v << 8) | uint32_t(static_cast<unsigned char>(bytes[at + i]));
    return v;
}

}  // namespace

std::optional<PngHeader> parsePngHeader(std::string_view bytes) {
    // This length check comes first because the offsets below (8, 12, 16, 20) rely on it.
    if (bytes.size() < kHeaderBytes) return std::nullopt;
    if (bytes.substr(0, 8) != kSignature) return std::nullopt;
    if (bigEndian32(bytes, 8) != kIhdrLength || bytes.substr(12, 4) != "IHDR") return std::nullopt;
    PngHeader h{bigEndian32(bytes, 16), bigEndian32(bytes, 20)};
    if (h.width == 0 || h.height == 0 || h.width > kMaxDimension || h.height > kMaxDimension) return std::nullopt;
    return h;
}

std::optional<PngHeader> readPngHeader(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::string bytes(kHeaderBytes, '\0');
    in.read(bytes.data(), std::streamsize(bytes.size()));
    // A short file leaves fewer than 24 bytes here, which the parser rejects.
    bytes.resize(size_t(in.gcount()));
    return parsePngHeader(bytes);
}

}  // namespace quiver
