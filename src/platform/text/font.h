#pragma once
// A TrueType or OpenType (CFF) font held in memory and read with
// stb_truetype. Fonts are shared and immutable once loaded; a font's id tells
// glyph caches apart.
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
    // Throws FontError when the bytes are not a font stb_truetype can read.
    static std::shared_ptr<const Font> fromBytes(std::string bytes, std::string name);
    static std::shared_ptr<const Font> load(const std::filesystem::path& file);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    const std::string& name() const { return name_; }
    uint32_t id() const { return id_; }

    // 0 when the font has no glyph for the character.
    int glyphIndex(char32_t codePoint) const;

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

    std::string name_;
    std::string bytes_;
    std::unique_ptr<Impl> impl_;
    uint32_t id_;
    bool hasKerning_ = false;
};

}  // namespace quiver
