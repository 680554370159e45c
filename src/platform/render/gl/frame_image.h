#pragma once
// A rendered frame read back from the GPU: RGBA bytes, bottom row first as GL
// reads them, so pixel(x, y) takes screen pixels with the origin bottom left
// like touches and canvas rectangles.

#include <cstdint>
#include <filesystem>
#include <vector>

#include "platform/core/math.h"

namespace quiver {

struct Rgba {
    uint8_t r = 0, g = 0, b = 0, a = 0;
    friend bool operator==(Rgba, Rgba) = default;
};

class FrameImage {
public:
    FrameImage() = default;
    FrameImage(int width, int height, std::vector<uint8_t> rgbaBottomRowFirst);

    int width() const { return width_; }
    int height() const { return height_; }
    bool empty() const { return width_ == 0 || height_ == 0; }
    // Clamped to the image.
    Rgba pixel(int x, int y) const;

    // Writes a PNG file (top row first, as image files go), creating its folder. False on failure.
    bool writePng(const std::filesystem::path& file) const;

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<uint8_t> rgba_;
};

// A copy of a width x height RGBA image with its rows in the opposite order
// (bottom row first becomes top row first, and back).
std::vector<uint8_t> flippedRows(const uint8_t* rgba, int width, int height);

}  // namespace quiver
