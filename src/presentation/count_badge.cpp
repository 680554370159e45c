/*
 * Keeps the swarm's count badge sized, coloured and placed, once after every frame. The order of
 * the steps matters: react records the count that resize measures, and follow needs the size
 * resize has just written to keep the badge on the screen. The pop tween drives only the object's
 * scale, which resize turns into a rectangle and font size.
 */
#include "presentation/count_badge.h"

#include <algorithm>
#include <string>

#include "platform/core/instance.h"
#include "platform/core/time.h"
#include "platform/tween/tweens.h"
#include "platform/ui/canvas.h"
#include "presentation/screen_view.h"
#include "run/adder.h"

namespace quiver {

namespace {

// A digit's advance in the number's font, as a share of the font size (the shipped font's figures are narrower).
constexpr float kDigitWidth = 0.62f;

Color mixed(Color from, Color to, float t) {
    return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
            from.a + (to.a - from.a) * t};
}

}  // namespace

void CountBadge::onLoad() {
    auto& layout = required(sceneObject().getComponent<RectLayout>(), "CountBadge's RectLayout on its own object");
    // With both anchors in the corner, anchoredPosition counts from the parent's lower-left, as
    // follow assumes when it converts to and from screen points.
    layout.anchorMin = layout.anchorMax = {0, 0};
    layout.pivot = {0.5f, 0.5f};
    // Read once, because resize overwrites the layout's size and the font size every frame.
    restSize_ = layout.sizeDelta;
    restFontSize_ = number ? number->fontSize : 0;
}

void CountBadge::afterEveryFrame() {
    if (auto* adder = Adder::instance.get().get()) react(int(adder->arrows.size()));
    fade();
    resize();
    follow();
}

Vec2 CountBadge::sizeFor(int count) const {
    float digits = float(std::to_string(std::max(count, 0)).size());
    // For example, a rest height of 80 and a font size of 50 need 48 + 4 * 31 = 172 units for four
    // digits; a wider authored badge keeps its width.
    float needed = restSize_.y * 0.6f + digits * restFontSize_ * kDigitWidth;
    return {std::max(restSize_.x, needed), restSize_.y};
}

void CountBadge::react(int count) {
    int before = shown_;
    shown_ = count;
    // The first count seen is taken over without a pop or flash.
    if (before < 0 || count == before) return;
    flashColor_ = count > before ? gainColor : lossColor;
    flashLeft_ = flashSeconds;
    pop();
}

void CountBadge::pop() {
    auto& tweens = Tweens::get();
    // Ends a pop still under way, so that two tweens do not drive the same scale.
    tweens.killTweensOf(object());
    tweens.scale(object(), {popScale, popScale, popScale}, popSeconds / 2,
                 Callback::method(selfAs<CountBadge>(), &CountBadge::settle));
}

void CountBadge::settle() { Tweens::get().scale(object(), {1, 1, 1}, popSeconds / 2); }

void CountBadge::fade() {
    if (!fill) return;
    float t = flashSeconds > 0 ? std::clamp(flashLeft_ / flashSeconds, 0.0f, 1.0f) : 0.0f;
    // Coloured before the time is taken off, so the frame of the change shows the full flash
    // colour.
    fill->color = mixed(fillColor, flashColor_, t);
    flashLeft_ = std::max(0.0f, flashLeft_ - Time::deltaTime());
}

void CountBadge::resize() {
    float scale = transform().localScale().x;
    sceneObject().getComponent<RectLayout>()->sizeDelta = sizeFor(std::max(shown_, 0)) * scale;
    if (number) number->fontSize = restFontSize_ * scale;
}

void CountBadge::follow() {
    auto& layout = *sceneObject().getComponent<RectLayout>();
    auto parent = sceneObject().parent();
    auto canvas = Canvas::enclosing(sceneObject());
    if (!parent || !canvas) return;
    float unit = canvas->scaleFactor();
    Rect area = RectLayout::screenRectOf(*parent);
    // Where the anchor shows, lifted; with no anchor in view, where the badge stands now.
    Vec2 centre = area.min() + layout.anchoredPosition * unit;
    auto view = ScreenView::current();
    if (auto at = view && anchor ? projectToScreen(*view, anchor->transform().position()) : std::nullopt)
        centre = {at->x, at->y + lift * unit};
    Vec2 size = layout.sizeDelta * unit;
    // Bottom and top differ: at unit 1 on a 1920-high area the badge may span y = 24 to 1740.
    Rect inside{area.x + margin * unit, area.y + margin * unit, area.width - 2 * margin * unit,
                area.height - (margin + topBand) * unit};
    Rect placed = keptInside({centre.x - size.x / 2, centre.y - size.y / 2, size.x, size.y}, inside);
    layout.anchoredPosition = (Vec2{placed.x + placed.width / 2, placed.y + placed.height / 2} - area.min()) *
                              (1 / unit);
}

}  // namespace quiver
