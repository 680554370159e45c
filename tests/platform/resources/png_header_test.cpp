// PNG sizes come from the signature and the IHDR chunk alone.

#include "platform/resources/png_header.h"

#include <gtest/gtest.h>

#include "tiny_png.h"

namespace quiver {
namespace {

// Writes the 24 bytes up to the end of the height: signature, chunk length, type and the two
// sizes. The rest of the chunk and its checksum are left out, as the parser must not need them.
// The type has to be four characters long.
std::string headerBytes(uint32_t length, const char* type, uint32_t width, uint32_t height) {
    std::string out{"\x89PNG\r\n\x1a\n", 8};
    test::putBigEndian32(out, length);
    out += std::string(type, 4);
    test::putBigEndian32(out, width);
    test::putBigEndian32(out, height);
    return out;
}

TEST(PngHeaderTest, ReadsTheSizeOrRejectsTheBytes) {
    struct Case {
        const char* what;
        std::string bytes;
        std::optional<std::pair<uint32_t, uint32_t>> size;
    };
    std::string valid = test::tinyPng(3, 2);
    // 0x00012c05 has four different bytes, so a wrong byte order cannot pass, and 0x7fffffff is
    // the greatest size PNG allows. The height fills bytes 20 to 23, so a cut at 23 loses just its
    // last byte.
    const Case cases[] = {
        {"a whole small image", valid, std::pair<uint32_t, uint32_t>{3, 2}},
        {"the header alone, big-endian sizes", headerBytes(13, "IHDR", 0x00012c05, 0x7fffffff),
         std::pair<uint32_t, uint32_t>{0x00012c05, 0x7fffffff}},
        {"truncated inside the height", valid.substr(0, 23), std::nullopt},
        {"not a PNG signature", "GIF89a" + valid.substr(6), std::nullopt},
        {"first chunk is not IHDR", headerBytes(13, "IDAT", 3, 2), std::nullopt},
        {"IHDR of the wrong length", headerBytes(12, "IHDR", 3, 2), std::nullopt},
        {"zero width", headerBytes(13, "IHDR", 0, 2), std::nullopt},
        {"height beyond the format's limit", headerBytes(13, "IHDR", 3, 0x80000000u), std::nullopt},
    };
    for (const auto& c : cases) {
        auto header = parsePngHeader(c.bytes);
        // Stops the test on a mismatch, because the lines below read c.size whenever a header was
        // parsed.
        ASSERT_EQ(header.has_value(), c.size.has_value()) << c.what;
        if (header) {
            EXPECT_EQ(header->width, c.size->first) << c.what;
            EXPECT_EQ(header->height, c.size->second) << c.what;
        }
    }
}

}  // namespace
}  // namespace quiver
