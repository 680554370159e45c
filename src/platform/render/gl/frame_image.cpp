/*
 * Keeps a frame in the row order GL delivers and flips it only on the way into a PNG.
 */
#include "platform/render/gl/frame_image.h"

#include <algorithm>
#include <system_error>

#include <stb/stb_image_write.h>

namespace quiver {

// `rgba` must hold width * height * 4 bytes, since the other methods index it by those sizes.
FrameImage::FrameImage(int width, int height, std::vector<uint8_t> rgba)
    : width_(width), height_(height), rgba_(std::move(rgba)) {}

Rgba FrameImage::pixel(int x, int y) const {
    // Checked before clamping, which needs an upper bound not below 0.
    if (empty()) return {};
    x = std::clamp(x, 0, width_ - 1);
    y = std::clamp(y, 0, height_ - 1);
    // In an image 4 wide, pixel (1, 2) starts at byte (2 * 4 + 1) * 4 = 36.
    const uint8_t* p = &rgba_[(size_t(y) * size_t(width_) + size_t(x)) * 4];
    return {p[0], p[1], p[2], p[3]};
}

bool FrameImage::writePng(const std::filesystem::path& file) const {
    if (empty()) return false;
    std::error_code ec;
    // A folder that cannot be made does not throw; the write below then fails.
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    std::vector<uint8_t> topFirst = flippedRows(rgba_.data(), width_, height_);
    return stbi_write_png(file.string().c_str(), width_, height_, 4, topFirst.data(), width_ * 4) != 0;
}

std::vector<uint8_t> flippedRows(const uint8_t* rgba, int width, int height) {
    size_t row = size_t(width) * 4;
    std::vector<uint8_t> flipped(row * size_t(height));
    for (int y = 0; y < height; ++y)
        std::copy_n(rgba + size_t(height - 1 - y) * row, row, flipped.begin() + ptrdiff_t(size_t(y) * row));
    return flipped;
}

}  // namespace quiver
