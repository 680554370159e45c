#pragma once
// A TrueType or OpenType (CFF) font held in memory and read with
// stb_truetype. Fonts are shared and immutable once loaded; a font's id tells
// glyph caches apart.
//
// The bytes pass checkFont() (font_check.h) before the rasteriser sees them,
// and only glyph indices the check covered (0 up to the font's glyph count)
// reach it: an index outside gives no advance, no kerning and no bitmap.
//
// Sizes: `pixelSize` is the em size in pixels, as font sizes are given to
// text widgets; every metric below is in pixels at that size, y up (ascent
// positive, descent negative).

#include <cstdint>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace quiver {

class FontError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct GlyphBitmap {
    int width = 0;
    int height = 0;
    // Offset of the bitmap's top-left corner from the pen on the baseline, y up.
    int left = 0;
    int top = 0;
    std::vector<uint8_t> coverage;  // width * height, top row first
};

class Font {
public:
    // A glyph whose bitmap would reach further than this from the pen, in pixels,
    // is not drawn (an empty bitmap comes back), and no size above it is drawn: at
    // the glyph atlas's largest size, 256 px, only a damaged outline reaches so far.
    static constexpr int kMaxGlyphReach = 1024;

    // Throws FontError, saying what is wrong, when the bytes fail checkFont() or the
    // rasteriser cannot read them; `name` names the font in the message.
    static std::shared_ptr<const Font> fromBytes(std::string bytes, std::string name);
    static std::shared_ptr<const Font> load(const std::filesystem::path& file);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    const std::string& name() const { return name_; }
    uint32_t id() const { return id_; }

    // 0 when the font has no glyph for the character.
    int glyphIndex(char32_t codePoint) const;
    int glyphCount() const { return glyphCount_; }

    float ascent(float pixelSize) const;
    float descent(float pixelSize) const;
    // Baseline to baseline.
    float lineHeight(float pixelSize) const;
    float advance(int glyph, float pixelSize) const;
    // The extra space between a pair of glyphs (usually negative), from the font's kerning data.
    float kerning(int left, int right, float pixelSize) const;

    GlyphBitmap rasterize(int glyph, float pixelSize) const;

private:
    struct Impl;
    Font(std::string bytes, std::string name);
    float scale(float pixelSize) const;
    bool hasGlyph(int glyph) const { return glyph >= 0 && glyph < glyphCount_; }

    std::string name_;
    std::string bytes_;
    std::unique_ptr<Impl> impl_;
    uint32_t id_;
    int glyphCount_ = 0;
    bool hasKerning_ = false;
};

}  // namespace quiver
