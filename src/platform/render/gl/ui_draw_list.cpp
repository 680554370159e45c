/*
 * Collects quads in the order they are added and works out the geometry of sliced and partly
 * filled images. The two quad builders are pure functions: they return quads and leave adding them
 * to the caller.
 */
#include "platform/render/gl/ui_draw_list.h"

#include <algorithm>

namespace quiver {

void UiDrawList::add(UiTextureRef texture, const UiQuad& quad) {
    // Only the last run can grow. Textures A, A, B, A make three runs, starting at quads 0, 2 and
    // 3, since joining the last A to the first would draw it beneath B.
    if (draws_.empty() || !(draws_.back().texture == texture)) draws_.push_back({texture, quads_.size(), 0});
    quads_.push_back(quad);
    ++draws_.back().quadCount;
}

void UiDrawList::clear() {
    quads_.clear();
    draws_.clear();
}

std::vector<UiQuad> slicedQuads(Rect screen, Rect texels, SliceBorder border, float pixelsPerTexel, Color color) {
    float left = border.left * pixelsPerTexel, right = border.right * pixelsPerTexel;
    float bottom = border.bottom * pixelsPerTexel, top = border.top * pixelsPerTexel;
    // Borders of 20 and 30 pixels on a width of 40 shrink by 0.8 to 16 and 24, which leaves a
    // middle column of no width.
    if (left + right > screen.width && left + right > 0) {
        float shrink = screen.width / (left + right);
        left *= shrink;
        right *= shrink;
    }
    if (bottom + top > screen.height && bottom + top > 0) {
        float shrink = screen.height / (bottom + top);
        bottom *= shrink;
        top *= shrink;
    }
    const float xs[4] = {screen.x, screen.x + left, screen.xMax() - right, screen.xMax()};
    const float ys[4] = {screen.y, screen.y + bottom, screen.yMax() - top, screen.yMax()};
    // The texel cuts use the unshrunk borders, so a squeezed corner still shows its whole artwork.
    const float us[4] = {texels.x, texels.x + border.left, texels.xMax() - border.right, texels.xMax()};
    const float vs[4] = {texels.y, texels.y + border.bottom, texels.yMax() - border.top, texels.yMax()};
    std::vector<UiQuad> quads;
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) {
            Rect part{xs[col], ys[row], xs[col + 1] - xs[col], ys[row + 1] - ys[row]};
            if (part.width <= 0 || part.height <= 0) continue;
            Rect source{us[col], vs[row], us[col + 1] - us[col], vs[row + 1] - vs[row]};
            quads.push_back({part, source, color});
        }
    return quads;
}

UiQuad filledQuad(Rect screen, Rect visible, Rect texels, Color color) {
    if (screen.width <= 0) return {visible, texels, color};
    // With the screen rectangle at x 100, 200 wide, and the visible part at x 250, 50 wide, the
    // source starts 0.75 across the sprite and takes 0.25 of it.
    float from = (visible.x - screen.x) / screen.width;
    float fraction = visible.width / screen.width;
    Rect source{texels.x + texels.width * from, texels.y, texels.width * fraction, texels.height};
    return {visible, source, color};
}

}  // namespace quiver
