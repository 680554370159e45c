#include "platform/text/font.h"

#include <atomic>
#include <fstream>
#include <sstream>

#include "platform/text/font_check.h"

// The rasteriser is compiled here for this file alone (STBTT_STATIC) rather than
// taken from the system's library, so that the bounds it reads within are the
// ones checkFont() and this file set, and the sanitizer and fuzz builds see
// inside it. Its asserts are off: those on its buffer reads have a safe fallback
// (a seek past a buffer's end stops at the end), which a hostile charstring can
// reach and which must not end the game.
#define STBTT_STATIC
#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_assert(x) ((void)0)
#include <stb/stb_truetype.h>

namespace quiver {

struct Font::Impl {
    stbtt_fontinfo info{};
    int ascent = 0, descent = 0, lineGap = 0;  // font units
};

namespace {

std::atomic<uint32_t> nextFontId{1};

// The rasteriser sets up its CFF reads through a window of 512 MB from the
// table's start (checkFont() has followed each read of that set-up inside the
// table); from here on the window is the table itself.
void boundCffReads(stbtt_fontinfo& info, uint32_t cffLength) {
    if (cffLength == 0) return;
    info.cff.size = int(cffLength);
    if (info.fdselect.data) info.fdselect.size = int(cffLength - uint32_t(info.fdselect.data - info.cff.data));
}

std::string tooLarge(uintmax_t bytes) {
    return "it is larger than a font may be (" + std::to_string(bytes) + " bytes, at most " +
           std::to_string(kMaxFontBytes) + ")";
}

}  // namespace

Font::Font(std::string bytes, std::string name)
    : name_(std::move(name)), bytes_(std::move(bytes)), impl_(std::make_unique<Impl>()), id_(nextFontId++) {
    FontCheck check = checkFont(bytes_);
    if (!check.problem.empty()) throw FontError("font '" + name_ + "' cannot be used: " + check.problem);
    auto* data = reinterpret_cast<const unsigned char*>(bytes_.data());
    int offset = stbtt_GetFontOffsetForIndex(data, 0);
    if (offset < 0 || !stbtt_InitFont(&impl_->info, data, offset))
        throw FontError("font '" + name_ + "' is not a TrueType or OpenType font");
    boundCffReads(impl_->info, check.cffLength);
    glyphCount_ = check.glyphCount;
    stbtt_GetFontVMetrics(&impl_->info, &impl_->ascent, &impl_->descent, &impl_->lineGap);
    hasKerning_ = stbtt_GetKerningTableLength(&impl_->info) > 0 || impl_->info.gpos != 0;
}

Font::~Font() = default;

std::shared_ptr<const Font> Font::fromBytes(std::string bytes, std::string name) {
    return std::shared_ptr<const Font>(new Font(std::move(bytes), std::move(name)));
}

std::shared_ptr<const Font> Font::load(const std::filesystem::path& file) {
    std::error_code error;
    if (auto bytes = std::filesystem::file_size(file, error); !error && bytes > kMaxFontBytes)
        throw FontError("font '" + file.filename().string() + "' cannot be used: " + tooLarge(bytes));
    std::ifstream in(file, std::ios::binary);
    if (!in) throw FontError("font file " + file.string() + " cannot be read");
    std::stringstream bytes;
    bytes << in.rdbuf();
    return fromBytes(bytes.str(), file.filename().string());
}

float Font::scale(float pixelSize) const { return stbtt_ScaleForMappingEmToPixels(&impl_->info, pixelSize); }

int Font::glyphIndex(char32_t codePoint) const {
    if (codePoint > 0x10FFFF) return 0;
    int glyph = stbtt_FindGlyphIndex(&impl_->info, int(codePoint));
    return hasGlyph(glyph) ? glyph : 0;
}

float Font::ascent(float pixelSize) const { return float(impl_->ascent) * scale(pixelSize); }

float Font::descent(float pixelSize) const { return float(impl_->descent) * scale(pixelSize); }

float Font::lineHeight(float pixelSize) const {
    return float(impl_->ascent - impl_->descent + impl_->lineGap) * scale(pixelSize);
}

float Font::advance(int glyph, float pixelSize) const {
    if (!hasGlyph(glyph)) return 0;
    int advance = 0, leftBearing = 0;
    stbtt_GetGlyphHMetrics(&impl_->info, glyph, &advance, &leftBearing);
    return float(advance) * scale(pixelSize);
}

float Font::kerning(int left, int right, float pixelSize) const {
    if (!hasKerning_ || left == 0 || right == 0 || !hasGlyph(left) || !hasGlyph(right)) return 0;
    return float(stbtt_GetGlyphKernAdvance(&impl_->info, left, right)) * scale(pixelSize);
}

GlyphBitmap Font::rasterize(int glyph, float pixelSize) const {
    GlyphBitmap out;
    if (!hasGlyph(glyph) || !(pixelSize > 0 && pixelSize <= float(kMaxGlyphReach))) return out;
    float s = scale(pixelSize);
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    stbtt_GetGlyphBitmapBox(&impl_->info, glyph, s, s, &x0, &y0, &x1, &y1);
    auto reachable = [](int edge) { return edge >= -kMaxGlyphReach && edge <= kMaxGlyphReach; };
    if (!reachable(x0) || !reachable(y0) || !reachable(x1) || !reachable(y1)) return out;
    out.width = x1 - x0;
    out.height = y1 - y0;
    out.left = x0;
    out.top = -y0;
    if (out.width <= 0 || out.height <= 0) {
        out.width = out.height = 0;
        return out;
    }
    out.coverage.assign(size_t(out.width) * size_t(out.height), 0);
    stbtt_MakeGlyphBitmap(&impl_->info, out.coverage.data(), out.width, out.height, out.width, s, s, glyph);
    return out;
}

}  // namespace quiver
