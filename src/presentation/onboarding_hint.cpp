/*
 * Reduces polled input and run state to a yes or no and applies it to the bubble. Each frame
 * progress() gathers the marks, the static visible() decides from them alone and setVisible() acts
 * on a change. onLoad decides with all marks false, before any frame has run.
 */
#include "presentation/onboarding_hint.h"

#include "platform/core/input.h"
#include "platform/ui/rect_layout.h"
#include "run/adder.h"
#include "run/scaler.h"

namespace quiver {

void OnboardingHint::onLoad() { setVisible(visible(shows, {})); }

void OnboardingHint::everyFrame() {
    touched_ = touched_ || Input::touchCount() > 0;
    setVisible(visible(shows, progress()));
}

void OnboardingHint::afterEveryFrame() {
    if (keepClearOf && bubble && bubble->activeInHierarchy()) keepClear();
}

void OnboardingHint::keepClear() {
    auto layout = sceneObject().getComponent<RectLayout>();
    auto parent = sceneObject().parent();
    if (!layout || !parent) return;
    Rect area = RectLayout::screenRectOf(*parent);
    Rect clear = RectLayout::screenRectOf(*keepClearOf);
    // Compares middles in screen space. With a parent from y 0 to 1920 and an object at y 400, 200
    // high, 500 < 960 puts the hint at the top: edge 1 and y -fromTop.
    bool top = clear.y + clear.height / 2 < area.y + area.height / 2;
    float edge = top ? 1.0f : 0.0f;
    // Giving both anchors the same y keeps the parent's height from stretching the hint.
    layout->anchorMin = {layout->anchorMin.x, edge};
    layout->anchorMax = {layout->anchorMax.x, edge};
    layout->pivot = {layout->pivot.x, edge};
    layout->anchoredPosition = {layout->anchoredPosition.x, top ? -fromTop : fromBottom};
}

bool OnboardingHint::visible(Shows shows, Progress progress) {
    switch (shows) {
        case Shows::UntilFirstTouch: return !progress.touched;
        case Shows::AtFinishUntilFirstSwipe: return progress.pastFinish && !progress.swiped;
    }
    return false;
}

OnboardingHint::Progress OnboardingHint::progress() const {
    Progress p;
    p.touched = touched_;
    if (auto* adder = Adder::instance.get().get()) {
        p.pastFinish = adder->isStopped;
        if (auto spread = adder->sceneObject().getComponent<Scaler>()) p.swiped = spread->afterFinish;
    }
    return p;
}

void OnboardingHint::setVisible(bool visible) {
    if (bubble && bubble->activeSelf() != visible) bubble->setActive(visible);
}

}  // namespace quiver
