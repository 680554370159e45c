#pragma once
// Delivers taps to canvas buttons, once per frame, from the touches the engine
// sampled for that frame.
//
// A tap is a touch that began inside a button's screen rectangle and ended
// inside the same button's rectangle. The button is chosen when the touch
// begins: of the buttons under the point that are active, enabled and
// interactable, the topmost one, that is the last in hierarchy order (depth
// first, parents before children) of the last canvas in canvas order
// (sortingOrder, then creation). When the touch ends it clicks that button if
// the button is still active, enabled and interactable and the end point is
// still inside it. A cancelled touch clicks nothing.
//
// Canvas::everyFrame calls process(); a second call in the same frame does
// nothing, so several canvases still deliver each tap once.

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/ref.h"

namespace quiver {

class Button;
class Canvas;

class UiEvents {
public:
    static UiEvents& get();

    void process();

    // The button a touch beginning at `point` would press; empty when none.
    Ref<Button> buttonAt(Vec2 point) const;
    // True while a touch that began on `button` is down.
    bool isHeld(const Button& button) const;

    void clear();

private:
    friend struct ProcessWideAccess;
    UiEvents() = default;

    void touchBegan(int fingerId, Vec2 point);
    // Without a point the touch was cancelled.
    void touchEnded(int fingerId, std::optional<Vec2> point);
    void forgetGoneFingers();
    std::vector<Ref<Canvas>> canvasesInOrder() const;

    struct Press {
        int fingerId;
        Ref<Button> button;
    };
    std::vector<Press> presses_;
    std::optional<uint64_t> processedFrame_;
};

}  // namespace quiver
