/*
 * Turns object trees into quads in painter's order: what is appended later lies on top. For each
 * root a map from graphic to button is built first, and addImage looks images up in it while walk
 * goes down the tree. Text is laid out through the shared glyph atlas, whose restart makes texels
 * already appended stale, so the caller compares atlas generations and may collect a second time.
 * The lists passed in are appended to, not cleared, so the caller empties them before each
 * attempt.
 */
#include "platform/render/gl/canvas_collector.h"

#include <algorithm>

#include "platform/render/overlays.h"
#include "platform/text/font_library.h"
#include "platform/text/glyph_atlas.h"
#include "platform/text/rich_text.h"
#include "platform/text/text_layout.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/raw_image.h"
#include "platform/ui/rect_layout.h"
#include "platform/ui/rich_text_label.h"
#include "platform/ui/text.h"

namespace quiver {

namespace {

Color tinted(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

UiTextureRef textureRefOf(const SpriteRef& sprite) { return {sprite ? sprite->texture.get() : nullptr, false}; }

// Without a sprite the texels are a 1 x 1 rectangle, so the quad still has an area to sample.
Rect texelsOf(const SpriteRef& sprite) { return sprite ? sprite->rect : Rect{0, 0, 1, 1}; }

}  // namespace

void CanvasCollector::collect(const std::vector<Canvas*>& rootCanvases, UiDrawList& canvas, UiDrawList& overlays) {
    for (Canvas* root : rootCanvases) {
        // Cleared per root, so the map holds raw pointers from the root being walked only.
        buttonsByGraphic_.clear();
        // Where two buttons share a target graphic, the one listed later wins.
        for (auto& button : root->sceneObject().getComponentsInChildren<Button>(false))
            if (Image* graphic = button->targetGraphic.get()) buttonsByGraphic_[graphic] = button.get();
        walk(root->sceneObject(), root->scaleFactor(), canvas);
    }
    addOverlays(overlays);
}

// An inactive object ends its whole branch here, while a disabled component is skipped alone and
// the children are still walked. `scale` is the root's and is handed down unchanged.
void CanvasCollector::walk(const SceneObject& object, float scale, UiDrawList& out) {
    if (!object.activeInHierarchy()) return;
    Rect rect = RectLayout::screenRectOf(object);
    for (const auto& component : object.components()) {
        Component* c = component.get();
        if (!c || !c->enabled()) continue;
        if (auto* image = dynamic_cast<Image*>(c)) {
            addImage(*image, rect, scale, out);
        } else if (auto* raw = dynamic_cast<RawImage*>(c)) {
            Rect texels = raw->texture ? Rect{0, 0, float(raw->texture->width), float(raw->texture->height)}
                                       : Rect{0, 0, 1, 1};
            out.add({raw->texture.get(), false}, {rect, texels, raw->color});
        } else if (auto* text = dynamic_cast<Text*>(c)) {
            // Text whose font is not found adds nothing. Sizes become screen pixels here: fontSize
            // 24 on a canvas scaled by 2 is laid out at 48.
            if (auto font = FontLibrary::get().font(text->font))
                addText({TextRun{text->text, float(text->fontSize) * scale, text->color, false}}, *font, rect,
                        text->alignment, out);
        } else if (auto* label = dynamic_cast<RichTextLabel*>(c); label && !label->inWorld) {
            if (auto font = FontLibrary::get().font(label->font))
                addText(parseRichText(label->text, TextRun{"", label->fontSize * scale, label->color, false}), *font,
                        rect, label->alignment, out);
        }
    }
    for (const auto& child : object.children())
        if (auto* o = child.get()) walk(*o, scale, out);
}

void CanvasCollector::addImage(const Image& image, Rect rect, float scale, UiDrawList& out) {
    SpriteRef sprite = image.sprite;
    Color color = image.color;
    // The swap comes before the texture and texels are derived, so both belong to the sprite
    // shown. The tints multiply: alpha 0.5 on the image and 0.5 on the button give 0.25.
    if (auto it = buttonsByGraphic_.find(&image); it != buttonsByGraphic_.end()) {
        sprite = it->second->displayedSprite();
        color = tinted(color, it->second->displayedColor());
    }
    UiTextureRef texture = textureRefOf(sprite);
    Rect texels = texelsOf(sprite);
    // An image filled to nothing adds no quad, and a filled one never reaches the slicing below.
    if (image.type == ImageType::Filled) {
        Rect visible = image.visibleRect(rect);
        if (visible.width > 0) out.add(texture, filledQuad(rect, visible, texels, color));
        return;
    }
    // A missing sprite, texture or border falls through to the single stretched quad.
    if (image.type == ImageType::Sliced && sprite && sprite->texture) {
        if (auto border = borders_.borderOf(*sprite->texture); border && !border->empty()) {
            for (const UiQuad& quad : slicedQuads(rect, texels, *border, scale, color)) out.add(texture, quad);
            return;
        }
    }
    out.add(texture, {rect, texels, color});
}

void CanvasCollector::addText(const std::vector<TextRun>& runs, const Font& font, Rect rect, TextAlignment alignment,
                              UiDrawList& out) {
    LaidOutText laid = layoutText(runs, font, atlas_, TextBox{rect, alignment, true});
    for (const PlacedGlyph& g : laid.glyphs) out.add({nullptr, true}, {g.quad, g.texels, g.color});
}

// Each box is followed by its own text, so a later box covers an earlier one's text. Font sizes
// are used as they are, without a canvas scale; with no default font the backgrounds are still
// added.
void CanvasCollector::addOverlays(UiDrawList& out) {
    Overlays::refresh();
    auto& items = Overlays::items();
    if (items.empty()) return;
    auto font = FontLibrary::get().defaultFont();
    for (const OverlayItem& item : items) {
        out.add({}, {item.rect, {0, 0, 1, 1}, item.background});
        if (font && !item.text.empty())
            addText({TextRun{item.text, item.fontSize, item.textColor, false}}, *font, item.rect, item.alignment, out);
    }
}

}  // namespace quiver
