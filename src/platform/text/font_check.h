#pragma once
// The check a font file passes before the rasteriser (stb_truetype) sees it.
//
// The rasteriser follows the offsets, counts and lengths it finds in the file
// and trusts every one of them, so a truncated or hostile file would have it
// read outside the bytes, or recurse without end. checkFont() follows each
// structure the rasteriser will read, the way the rasteriser reads it, and
// says what is wrong: the signature (a font, or a collection whose first face
// is the one loaded), the table directory (every record inside the file), the
// tables read (head, hhea, maxp, hmtx, the cmap subtable chosen, glyf with
// loca or CFF, kern, GPOS) and, inside them, every offset and count followed:
// hmtx for every glyph, each loca entry inside glyf, each glyph's contours,
// flags and coordinates inside its bytes, composite glyphs' parts (none made
// of itself, each placed within the rasteriser's 16-bit coordinates), the CFF
// indexes and dictionaries (FDSelect giving every glyph a font DICT), the
// GPOS pair tables.
//
// Limits, beyond what the format itself bounds:
//   - kMaxFontBytes: a font file is read whole into memory; the shipped one is
//     about 180 KB and a complete CJK face about 20 MB.
//   - kMaxCompositeDepth, kMaxOutlinePoints: a composite glyph may nest parts
//     that many levels deep and add up to that many points (the most a simple
//     glyph can have), so a file cannot make one glyph cost without bound.
//   - unitsPerEm within 16..16384, the format's own range: the pixel scale
//     divides by it.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace quiver {

inline constexpr size_t kMaxFontBytes = size_t(64) << 20;
inline constexpr int kMaxCompositeDepth = 16;
inline constexpr int kMaxOutlinePoints = 65536;

struct FontCheck {
    // Empty when the font may be handed to the rasteriser; otherwise what is
    // wrong, as a phrase ("table 'cmap' (...) lies outside the file (68 bytes)").
    std::string problem;
    // maxp's glyph count: glyph indices from 0 up to it are the ones checked.
    int glyphCount = 0;
    // The CFF table's length when the outlines are CFF, 0 for glyf outlines.
    // The rasteriser does not bound its CFF reads by the table; the font does.
    uint32_t cffLength = 0;
};

FontCheck checkFont(std::string_view bytes);

}  // namespace quiver
