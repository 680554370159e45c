/*
 * Scales canvas units to the screen, finds the canvas an object belongs to and lists the root
 * canvases in draw order. Each canvas joins a shared live list when attached and takes a rising
 * number. That number settles the order of canvases with equal sortingOrder.
 */
#include "platform/ui/canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/screen.h"
#include "platform/ui/ui_events.h"

namespace quiver {

void Canvas::attached() {
    attachedAs_ = ++attachedCount_;
    LiveList<Canvas>::join(this, liveSlot_);
}

void Canvas::everyFrame() { UiEvents::get().process(); }

float Canvas::scaleFactor() const {
    Vec2 screen = Screen::size();
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1;
    float byWidth = std::log2(screen.x / referenceResolution.x);
    float byHeight = std::log2(screen.y / referenceResolution.y);
    float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    // Blending the logarithms gives the geometric mean: ratios 2 and 1 have logarithms 1 and 0, so
    // a match of 0.5 yields 2^0.5, about 1.41, not 1.5.
    return std::exp2(byWidth + (byHeight - byWidth) * match);
}

Rect Canvas::rect() const { return Screen::rect(); }

bool Canvas::isRoot() const {
    // Starts at the parent, because enclosing() tests the given object first and would find this
    // very canvas.
    auto* parent = sceneObject().parent().get();
    return !parent || !enclosing(*parent);
}

bool Canvas::drawsBefore(const Canvas& a, const Canvas& b) { return a.sortingOrder < b.sortingOrder; }

std::vector<Canvas*> Canvas::activeRootsInOrder() {
    std::vector<Canvas*> roots;
    for (Canvas* canvas : all())
        if (canvas->isActiveAndEnabled() && canvas->isRoot()) roots.push_back(canvas);
    // The live list keeps no order: creation order first, then draw order over it.
    std::sort(roots.begin(), roots.end(),
              [](const Canvas* a, const Canvas* b) { return a->attachedAs_ < b->attachedAs_; });
    std::stable_sort(roots.begin(), roots.end(), [](const Canvas* a, const Canvas* b) { return drawsBefore(*a, *b); });
    return roots;
}

Ref<Canvas> Canvas::enclosing(const SceneObject& object) {
    for (const SceneObject* o = &object; o; o = o->parent().get())
        if (auto canvas = o->getComponent<Canvas>()) return canvas;
    return {};
}

}  // namespace quiver
