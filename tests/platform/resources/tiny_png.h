/*
 * Builds a complete RGBA PNG in memory and can save such bytes to disk. The pixel rows are wrapped
 * in a zlib stream of stored blocks, and each chunk is then framed with a length and a CRC, so no
 * compression library is needed.
 */
#pragma once
// Writes small valid PNG files (RGBA, uncompressed deflate blocks) so that
// resource tests can build their own content folders at run time.

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

namespace quiver::test {

// Bitwise CRC-32, low bit first. The mask 0 - (crc & 1) is all ones when the low bit is set and
// zero otherwise, which applies the polynomial without a branch.
inline uint32_t pngCrc(const std::string& bytes) {
    uint32_t crc = 0xffffffffu;
    for (unsigned char b : bytes) {
        crc ^= b;
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
    }
    return crc ^ 0xffffffffu;
}

inline void putBigEndian32(std::string& out, uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(char((v >> shift) & 0xff));
}

// The length counts the data alone, while the CRC covers the type and the data. `type` must have
// at least four characters.
inline void putChunk(std::string& out, const char* type, const std::string& data) {
    putBigEndian32(out, uint32_t(data.size()));
    std::string typed = std::string(type, 4) + data;
    out += typed;
    putBigEndian32(out, pngCrc(typed));
}

inline std::string zlibStored(const std::string& raw) {
    std::string out{"\x78\x01", 2};
    size_t at = 0;
    // Runs at least once, so empty input still gets its final block. 70000 bytes become blocks of
    // 65535 and 4465, with only the second marked last.
    do {
        size_t n = std::min<size_t>(raw.size() - at, 65535);
        bool last = at + n == raw.size();
        out.push_back(char(last ? 1 : 0));
        out.push_back(char(n & 0xff));
        out.push_back(char(n >> 8));
        out.push_back(char(~n & 0xff));
        out.push_back(char((~n >> 8) & 0xff));
        out.append(raw, at, n);
        at += n;
    } while (at < raw.size());
    uint32_t a = 1, b = 0;
    for (unsigned char c : raw) {
        a = (a + c) % 65521;
        b = (b + a) % 65521;
    }
    putBigEndian32(out, (b << 16) | a);
    return out;
}

inline std::string tinyPng(uint32_t width, uint32_t height) {
    std::string out{"\x89PNG\r\n\x1a\n", 8};
    std::string header;
    putBigEndian32(header, width);
    putBigEndian32(header, height);
    header += std::string{"\x08\x06\x00\x00\x00", 5};  // 8-bit RGBA, no interlace
    putChunk(out, "IHDR", header);
    std::string rows;
    for (uint32_t y = 0; y < height; ++y) {
        rows.push_back('\0');  // filter: none
        rows.append(size_t(width) * 4, '\x7f');
    }
    putChunk(out, "IDAT", zlibStored(rows));
    putChunk(out, "IEND", "");
    return out;
}

inline void writeFile(const std::filesystem::path& file, const std::string& bytes) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << bytes;
}

}  // namespace quiver::test
