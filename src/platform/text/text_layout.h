#pragma once
// Lays text out in a rectangle: glyphs from the atlas, kerning between
// neighbours of the same size, lines broken at '\n' and, when wrapping, at
// spaces and around CJK characters (never before closing punctuation), each
// line aligned left, centre or right and the block top, middle or bottom.
//
// Everything is in pixels, y up, in the space of `box.rect`. Text may be
// wider than the box when it does not wrap; it is not clipped. A character
// the font lacks is drawn as an outlined box, and the first time a font
// lacks a character the log says so (once per font and character).

#include <string>
#include <vector>

#include "platform/core/math.h"
#include "platform/resources/rect.h"
#include "platform/ui/text_alignment.h"

namespace quiver {

class Font;
class GlyphAtlas;

// A stretch of text in one style.
struct TextRun {
    std::string text;  // UTF-8
    float pixelSize = 14;
    Color color{0, 0, 0, 1};
    bool bold = false;
};

struct TextBox {
    Rect rect;
    TextAlignment alignment = TextAlignment::UpperLeft;
    bool wrap = false;
};

struct PlacedGlyph {
    Rect quad;  // where it is drawn
    // The atlas pixels it shows: y is the row at the quad's bottom edge and
    // height runs towards its top edge (negative: atlas rows go downwards).
    Rect texels;
    Color color;
};

struct LaidOutText {
    std::vector<PlacedGlyph> glyphs;
    int lineCount = 0;
    Rect bounds;  // the union of the line boxes
};

LaidOutText layoutText(const std::vector<TextRun>& runs, const Font& font, GlyphAtlas& atlas, const TextBox& box);

}  // namespace quiver
