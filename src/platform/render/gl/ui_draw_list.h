#pragma once
// The canvas and overlay drawing of a frame, in painter's order: textured,
// tinted quads in screen pixels (origin bottom left), grouped into runs that
// share a texture so each run is one draw call.
//
// Texels: a quad's `texels.y` is the texel row at its bottom edge and
// `height` runs towards its top edge, in the texture's own pixels. Sprite
// textures are stored bottom row first, so a sprite's rectangle is used as
// it is; the glyph atlas is stored top row first, so glyph rectangles have a
// negative height. A quad without a texture samples a white texel.

#include <cstddef>
#include <vector>

#include "platform/core/math.h"
#include "platform/resources/rect.h"
#include "platform/resources/texture.h"

namespace quiver {

struct UiTextureRef {
    const Texture* texture = nullptr;  // null: plain white
    bool glyphAtlas = false;
    friend bool operator==(const UiTextureRef&, const UiTextureRef&) = default;
};

struct UiQuad {
    Rect screen;
    Rect texels{0, 0, 1, 1};
    Color color;
};

// Border widths of a 9-slice sprite in its texels.
struct SliceBorder {
    float left = 0, bottom = 0, right = 0, top = 0;
    bool empty() const { return left <= 0 && bottom <= 0 && right <= 0 && top <= 0; }
};

class UiDrawList {
public:
    struct Draw {
        UiTextureRef texture;
        size_t firstQuad = 0;
        size_t quadCount = 0;
    };

    void add(UiTextureRef texture, const UiQuad& quad);
    void clear();

    const std::vector<UiQuad>& quads() const { return quads_; }
    const std::vector<Draw>& draws() const { return draws_; }

private:
    std::vector<UiQuad> quads_;
    std::vector<Draw> draws_;
};

// The nine quads of a sliced sprite: corners keep their size (borders scaled
// by `pixelsPerTexel`, and shrunk together when the rectangle is smaller than
// the two borders), edges stretch one way, the centre both. Parts of zero
// size are left out.
std::vector<UiQuad> slicedQuads(Rect screen, Rect texels, SliceBorder border, float pixelsPerTexel, Color color);

// The quad of a horizontally filled image: the visible part of the rectangle
// with the same fraction of the sprite, from the same side.
UiQuad filledQuad(Rect screen, Rect visible, Rect texels, Color color);

}  // namespace quiver
