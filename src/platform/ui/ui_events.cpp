/*
 * Turns touches into button clicks. Once per frame process() drops the presses of vanished fingers
 * and then reads the touches: one that begins records the topmost button under it, and one that
 * ends clicks that button if it lifts over it. The recorded presses are the shared state, which
 * Button::state() reads through isHeld().
 */
#include "platform/ui/ui_events.h"

#include <algorithm>

#include "platform/core/input.h"
#include "platform/core/process_state.h"
#include "platform/core/time.h"
#include "platform/core/world.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_layout.h"

namespace quiver {

namespace {

bool takesTouches(const Button& button) { return button.interactable && button.isActiveAndEnabled(); }

bool isUnder(const Button& button, Vec2 point) {
    return RectLayout::screenRectOf(button.sceneObject()).contains(point);
}

}  // namespace

UiEvents& UiEvents::get() { return processWide(&UiEvents::clear); }

void UiEvents::clear() {
    presses_.clear();
    processedFrame_.reset();
}

void UiEvents::process() {
    uint64_t frame = FrameTime::current().frameCount;
    // Each canvas calls this every frame; a second pass would record the same new touch twice.
    if (processedFrame_ == frame) return;
    processedFrame_ = frame;
    // A finger lifting in this frame is still reported, as Ended, so its press outlives this sweep
    // and can click.
    forgetGoneFingers();
    auto& input = TouchInput::current();
    for (int i = 0; i < input.touchCount(); ++i) {
        Touch touch = input.touch(i);
        switch (touch.phase) {
            case TouchPhase::Began: touchBegan(touch.fingerId, touch.position); break;
            case TouchPhase::Ended: touchEnded(touch.fingerId, touch.position); break;
            // Without a point the press is dropped and nothing is clicked.
            case TouchPhase::Cancelled: touchEnded(touch.fingerId, std::nullopt); break;
            // A press stays with its button while the finger moves, so sliding off and back before
            // lifting still clicks.
            case TouchPhase::Moved:
            case TouchPhase::Stationary: break;
        }
    }
}

void UiEvents::touchBegan(int fingerId, Vec2 point) {
    if (auto button = buttonAt(point)) presses_.push_back({fingerId, button});
}

void UiEvents::touchEnded(int fingerId, std::optional<Vec2> point) {
    auto it = std::find_if(presses_.begin(), presses_.end(), [&](const Press& p) { return p.fingerId == fingerId; });
    if (it == presses_.end()) return;
    Ref<Button> button = it->button;
    // Erased before the click, because a handler may run code that changes presses_ and would
    // invalidate the iterator. The handler also no longer sees this finger as holding the button.
    presses_.erase(it);
    auto* b = button.get();
    if (point && b && takesTouches(*b) && isUnder(*b, *point)) b->click();
}

// A press whose finger the input no longer reports (input cleared, scene
// switched) can never end on its button.
void UiEvents::forgetGoneFingers() {
    auto& input = TouchInput::current();
    std::erase_if(presses_, [&](const Press& p) {
        for (int i = 0; i < input.touchCount(); ++i)
            if (input.touch(i).fingerId == p.fingerId) return false;
        return true;
    });
}

std::vector<Ref<Canvas>> UiEvents::canvasesInOrder() const {
    // From the canvases' live list, not a walk over every component: a touch costs the same beside any swarm.
    std::vector<Ref<Canvas>> canvases;
    for (Canvas* canvas : Canvas::activeRootsInOrder()) canvases.push_back(canvas->selfAs<Canvas>());
    return canvases;
}

Ref<Button> UiEvents::buttonAt(Vec2 point) const {
    auto canvases = canvasesInOrder();
    // Backwards through the draw order, so what is drawn on top is asked first: with sorting
    // orders 0 and 5, the canvas with 5 gets the touch.
    for (auto canvas = canvases.rbegin(); canvas != canvases.rend(); ++canvas) {
        auto buttons = (*canvas)->sceneObject().getComponentsInChildren<Button>(false);
        for (auto b = buttons.rbegin(); b != buttons.rend(); ++b)
            if (takesTouches(**b) && isUnder(**b, point)) return *b;
    }
    return {};
}

bool UiEvents::isHeld(const Button& button) const {
    // With two fingers on one button, it stays held until both presses are gone.
    return std::any_of(presses_.begin(), presses_.end(), [&](const Press& p) { return p.button.get() == &button; });
}

}  // namespace quiver
