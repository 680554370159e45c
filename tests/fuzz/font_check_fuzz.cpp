// libFuzzer target: any bytes as a font file. Font::fromBytes either refuses
// them with a FontError that says what is wrong, or gives a font whose every
// glyph can be looked up, measured, kerned and drawn without the rasteriser
// reading outside the bytes (the sanitizers watch it: it is compiled into the
// engine, so this build instruments it too).

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/text/font.h"

namespace {

using namespace quiver;

void check(bool holds, const char* what) {
    if (holds) return;
    std::fprintf(stderr, "font_check_fuzz: %s\n", what);
    std::abort();
}

// Every glyph of a small font; a spread of a large one's, with its first and last.
std::vector<int> glyphsToDraw(const Font& font) {
    constexpr int kDrawn = 24;
    std::vector<int> glyphs;
    int count = font.glyphCount();
    for (int i = 0; i < std::min(count, kDrawn); ++i)
        glyphs.push_back(count <= kDrawn ? i : int(int64_t(i) * count / kDrawn));
    if (count > kDrawn) glyphs.push_back(count - 1);
    return glyphs;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::shared_ptr<const Font> font;
    try {
        font = Font::fromBytes(std::string(reinterpret_cast<const char*>(data), size), "fuzz.otf");
    } catch (const FontError& e) {
        check(std::string(e.what()).find("font 'fuzz.otf' ") == 0, "a refusal does not name the font");
        return 0;
    }
    check(font->glyphCount() > 0, "a font without glyphs was accepted");
    for (char32_t c : {U'A', U'V', U'W', U'o', U'.', U'胜', U'\uFFFD', char32_t(0x10FFFF), char32_t(0)}) {
        int glyph = font->glyphIndex(c);
        check(glyph >= 0 && glyph < font->glyphCount(), "a character maps outside the font's glyphs");
    }
    (void)font->lineHeight(32);
    std::vector<int> glyphs = glyphsToDraw(*font);
    for (int glyph : glyphs) {
        (void)font->advance(glyph, 32);
        for (int next : glyphs) (void)font->kerning(glyph, next, 32);
        for (float pixels : {9.0f, 64.0f}) {
            GlyphBitmap bitmap = font->rasterize(glyph, pixels);
            check(bitmap.coverage.size() == size_t(bitmap.width) * size_t(bitmap.height), "a bitmap of the wrong size");
        }
    }
    return 0;
}
