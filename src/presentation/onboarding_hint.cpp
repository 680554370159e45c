#include "presentation/onboarding_hint.h"

#include "platform/core/input.h"
#include "run/adder.h"
#include "run/scaler.h"

namespace quiver {

void OnboardingHint::onLoad() { setVisible(visible(shows, {})); }

void OnboardingHint::everyFrame() {
    touched_ = touched_ || Input::touchCount() > 0;
    setVisible(visible(shows, progress()));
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
