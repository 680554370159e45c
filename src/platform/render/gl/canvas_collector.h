#pragma once
// Turns the frame's interface into quads: the active root canvases it is
// given, in that order (FrameScan: sorting order, then creation; later on
// top), each drawn depth first through its active objects, parents under
// children; and the host's overlay boxes into a list of their own, drawn on
// top of everything.
//
// On each object, in component order:
//   Image           its sprite (white without one) tinted by its colour; the
//                   target graphic of a button shows the button's displayed
//                   sprite and tint instead. Simple, Filled (the visible part,
//                   see Image) or Sliced (see SliceBorders).
//   RawImage        its whole texture, tinted.
//   Text            its text in its font at fontSize canvas units, wrapped in
//                   the rectangle and aligned.
//   RichTextLabel   the same with markup, unless it stands in the world.

#include <unordered_map>
#include <vector>

#include "platform/render/gl/slice_borders.h"
#include "platform/render/gl/ui_draw_list.h"
#include "platform/ui/text_alignment.h"

namespace quiver {

class Button;
class Canvas;
class Font;
class GlyphAtlas;
class Image;
class SceneObject;
struct TextRun;

class CanvasCollector {
public:
    explicit CanvasCollector(GlyphAtlas& atlas) : atlas_(atlas) {}

    void collect(const std::vector<Canvas*>& rootCanvases, UiDrawList& canvas, UiDrawList& overlays);

private:
    void walk(const SceneObject& object, float scale, UiDrawList& out);
    void addImage(const Image& image, Rect rect, float scale, UiDrawList& out);
    void addText(const std::vector<TextRun>& runs, const Font& font, Rect rect, TextAlignment alignment,
                 UiDrawList& out);
    void addOverlays(UiDrawList& out);

    GlyphAtlas& atlas_;
    SliceBorders borders_;
    std::unordered_map<const Image*, const Button*> buttonsByGraphic_;
};

}  // namespace quiver
