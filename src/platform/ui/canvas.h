#pragma once
// The root of an interface: its descendants are laid out in canvas units
// (pixels of the reference resolution) that scale to the screen.
//
// The scale factor compares the screen with the reference resolution:
// matchWidthOrHeight 0 follows the width ratio, 1 the height ratio, and a
// value between blends the two geometrically (0.5 is their geometric mean).
//
// Taps: the frame has no phase of its own for the interface, so the canvas's
// every-frame step delivers them (UiEvents::process). Button handlers
// therefore run during the every-frame phase, once per frame however many
// canvases there are.

#include <cstdint>
#include <vector>

#include "platform/core/live_list.h"
#include "platform/core/scene_object.h"
#include "platform/resources/rect.h"

namespace quiver {

class Canvas : public Behaviour<Canvas> {
public:
    Vec2 referenceResolution{1080, 1920};
    float matchWidthOrHeight = 0;
    // A canvas with a higher order takes taps before (and draws over) a lower
    // one; equal orders go by creation order, later on top.
    int sortingOrder = 0;

    void everyFrame() override;

    // Screen pixels per canvas unit.
    float scaleFactor() const;
    // The whole screen, in screen pixels.
    Rect rect() const;

    // True when no ancestor of this canvas's object carries a canvas: a root
    // canvas draws and takes taps as a whole, a nested one as part of its root.
    bool isRoot() const;

    // The draw order of root canvases (taps go the other way): the lower
    // sortingOrder first. Equal orders tie, so sort stably over creation order.
    static bool drawsBefore(const Canvas& a, const Canvas& b);

    // The canvas on this object or its nearest ancestor; empty when there is none.
    static Ref<Canvas> enclosing(const SceneObject& object);

    // Every attached canvas, templates and inactive ones included, in no set order: the frame
    // renderer finds the root canvases here without searching the world.
    static const std::vector<Canvas*>& all() { return LiveList<Canvas>::members(); }
    // Grows with every canvas attached: ordering by it gives the order the world created them in.
    uint64_t attachedAs() const { return attachedAs_; }
    // The active and enabled root canvases in draw order (drawsBefore, ties in creation order), from all().
    static std::vector<Canvas*> activeRootsInOrder();

protected:
    void attached() override;
    void detached() override { LiveList<Canvas>::leave(this, liveSlot_); }

private:
    friend class LiveList<Canvas>;
    LiveList<Canvas>::Slot& liveSlot() { return liveSlot_; }

    inline static uint64_t attachedCount_ = 0;  // only ever compared for order, so it needs no reset
    LiveList<Canvas>::Slot liveSlot_;
    uint64_t attachedAs_ = 0;
};

}  // namespace quiver
