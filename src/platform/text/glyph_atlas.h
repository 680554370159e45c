#pragma once
// One coverage bitmap (a byte per pixel) holding the glyphs that text has
// asked for, rasterised on first request: there is no fixed glyph range.
//
// Glyphs are kept per font, glyph and whole-pixel size, packed on shelves
// with a pixel of space around each so filtering never bleeds between them.
// When the bitmap is full it grows taller, up to maxHeight; once that is
// full too it forgets every glyph and starts over (generation() moves on),
// so a long session with many sizes cannot run out. Positions are in atlas
// pixels with row 0 first in memory; they stay valid while the atlas grows.
//
// The renderer copies the bitmap to the GPU: takeDirtyRows() says which rows
// changed since it last asked (all of them after growth or a restart).

#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

namespace quiver {

class Font;

struct AtlasGlyph {
    int x = 0, y = 0, width = 0, height = 0;  // atlas pixels; empty for a blank glyph (a space)
    int left = 0, top = 0;                    // bitmap offset from the pen on the baseline, y up
};

struct RowRange {
    int begin = 0, end = 0;
};

class GlyphAtlas {
public:
    static constexpr int kMaxPixelSize = 256;

    explicit GlyphAtlas(int width = 1024, int initialHeight = 256, int maxHeight = 4096);

    // The glyph at `pixelSize` (rounded, within 1..kMaxPixelSize), rasterised on first request.
    const AtlasGlyph& glyph(const Font& font, int glyphIndex, float pixelSize);
    // The box drawn for a character the font lacks: an outline about the size of a capital letter.
    const AtlasGlyph& missingBox(const Font& font, float pixelSize);

    int width() const { return width_; }
    int height() const { return height_; }
    const std::vector<uint8_t>& pixels() const { return pixels_; }
    uint32_t generation() const { return generation_; }
    size_t glyphCount() const { return glyphs_.size(); }

    std::optional<RowRange> takeDirtyRows();

    static int roundedSize(float pixelSize);

private:
    struct Shelf {
        int y = 0, height = 0, usedWidth = 0;
    };

    const AtlasGlyph& store(uint64_t key, int width, int height, int left, int top, const uint8_t* coverage);
    std::optional<std::pair<int, int>> reserve(int width, int height);
    bool grow();
    void restart();
    void markDirty(int begin, int end);

    int width_;
    int height_;
    int maxHeight_;
    std::vector<uint8_t> pixels_;
    std::vector<Shelf> shelves_;
    std::unordered_map<uint64_t, AtlasGlyph> glyphs_;
    std::optional<RowRange> dirty_;
    uint32_t generation_ = 0;
};

}  // namespace quiver
