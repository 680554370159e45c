/*
 * Caches glyph coverage bitmaps packed into one shared image. A request becomes a key of font,
 * glyph and whole-pixel size; a hit returns the stored entry, and a miss goes to store(), which
 * asks reserve() for space and copies the rows in. When space runs out the image grows first, and
 * only at the height limit does store() wipe everything and try once more. Changes to the pixels
 * widen a single dirty row range, which takeDirtyRows() hands over and resets.
 */
#include "platform/text/glyph_atlas.h"

#include <algorithm>
#include <cmath>

#include "platform/core/log.h"
#include "platform/text/font.h"

namespace quiver {

namespace {

// Added on all four sides in store(), so a 10 by 12 glyph reserves 12 by 14.
constexpr int kPadding = 1;
// Glyph indices stop well below this; the box takes the next one.
constexpr uint64_t kMissingBoxGlyph = 0x1FFFFF;

// Size takes the low 9 bits (the limit of 256 fits), the glyph the 21 bits above it, and the font
// id starts at bit 32. A glyph number must stay within its 21 bits or keys would collide.
uint64_t keyOf(const Font& font, uint64_t glyph, int size) {
    return (uint64_t(font.id()) << 32) | (glyph << 9) | uint64_t(size);
}

}  // namespace

GlyphAtlas::GlyphAtlas(int width, int initialHeight, int maxHeight)
    : width_(width),
      height_(initialHeight),
      maxHeight_(std::max(initialHeight, maxHeight)),
      pixels_(size_t(width) * size_t(initialHeight), 0) {
    markDirty(0, height_);
}

int GlyphAtlas::roundedSize(float pixelSize) {
    // The negated test also sends NaN to 1, before it can reach lround.
    if (!(pixelSize >= 1)) return 1;
    return std::min(kMaxPixelSize, int(std::lround(pixelSize)));
}

// The reference points into glyphs_: later insertions leave it valid, but a restart() caused by a
// later request destroys the entry.
const AtlasGlyph& GlyphAtlas::glyph(const Font& font, int glyphIndex, float pixelSize) {
    int size = roundedSize(pixelSize);
    uint64_t key = keyOf(font, uint64_t(glyphIndex), size);
    if (auto it = glyphs_.find(key); it != glyphs_.end()) return it->second;
    GlyphBitmap bitmap = font.rasterize(glyphIndex, float(size));
    return store(key, bitmap.width, bitmap.height, bitmap.left, bitmap.top, bitmap.coverage.data());
}

const AtlasGlyph& GlyphAtlas::missingBox(const Font& font, float pixelSize) {
    int size = roundedSize(pixelSize);
    uint64_t key = keyOf(font, kMissingBoxGlyph, size);
    if (auto it = glyphs_.find(key); it != glyphs_.end()) return it->second;
    // At size 28 the box is 15 by 20 with a stroke of 2.
    int w = std::max(3, int(std::lround(size * 0.55f)));
    int h = std::max(3, int(std::lround(size * 0.72f)));
    int stroke = std::max(1, size / 14);
    std::vector<uint8_t> box(size_t(w) * size_t(h), 0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (x < stroke || y < stroke || x >= w - stroke || y >= h - stroke) box[size_t(y) * w + x] = 255;
    int left = std::max(1, size / 16);
    return store(key, w, h, left, h, box.data());
}

const AtlasGlyph& GlyphAtlas::store(uint64_t key, int width, int height, int left, int top, const uint8_t* coverage) {
    AtlasGlyph g;
    g.left = left;
    g.top = top;
    // An empty or too wide glyph skips placement but is still cached, with zero width and height,
    // so it is not rasterised again.
    if (width > 0 && height > 0 && width + 2 * kPadding <= width_) {
        auto place = reserve(width + 2 * kPadding, height + 2 * kPadding);
        if (!place) {
            restart();
            place = reserve(width + 2 * kPadding, height + 2 * kPadding);
        }
        if (place) {
            g.x = place->first + kPadding;
            g.y = place->second + kPadding;
            g.width = width;
            g.height = height;
            for (int row = 0; row < height; ++row)
                std::copy_n(coverage + size_t(row) * width, width,
                            pixels_.begin() + ptrdiff_t(size_t(g.y + row) * width_ + g.x));
            markDirty(g.y, g.y + height);
        }
    }
    return glyphs_.emplace(key, g).first->second;
}

// A shelf whose height fits the glyph closely enough, or a new shelf below the last one.
std::optional<std::pair<int, int>> GlyphAtlas::reserve(int width, int height) {
    for (auto& shelf : shelves_) {
        // A shelf 20 rows high takes heights 15 to 20; anything shorter would waste too much of
        // it.
        if (height <= shelf.height && height * 4 >= shelf.height * 3 && shelf.usedWidth + width <= width_) {
            int x = shelf.usedWidth;
            shelf.usedWidth += width;
            return std::make_pair(x, shelf.y);
        }
    }
    int top = shelves_.empty() ? 0 : shelves_.back().y + shelves_.back().height;
    while (top + height > height_)
        if (!grow()) return std::nullopt;
    shelves_.push_back(Shelf{top, height, width});
    return std::make_pair(0, top);
}

bool GlyphAtlas::grow() {
    if (height_ >= maxHeight_) return false;
    height_ = std::min(maxHeight_, height_ * 2);
    // Rows keep their width, so adding more at the end leaves the stored positions correct.
    pixels_.resize(size_t(width_) * size_t(height_), 0);
    markDirty(0, height_);
    return true;
}

void GlyphAtlas::restart() {
    Log::write("text: glyph atlas full; starting it over");
    glyphs_.clear();
    shelves_.clear();
    std::fill(pixels_.begin(), pixels_.end(), uint8_t(0));
    // Positions handed out earlier no longer match the bitmap; the new number lets their holders
    // notice.
    ++generation_;
    markDirty(0, height_);
}

void GlyphAtlas::markDirty(int begin, int end) {
    if (!dirty_) dirty_ = RowRange{begin, end};
    else dirty_ = RowRange{std::min(dirty_->begin, begin), std::max(dirty_->end, end)};
}

std::optional<RowRange> GlyphAtlas::takeDirtyRows() {
    auto rows = dirty_;
    dirty_.reset();
    return rows;
}

}  // namespace quiver
