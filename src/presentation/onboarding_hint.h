#pragma once
// An onboarding hint: its bubble shows while the player has yet to do what it
// says. The steering hint shows from the start until the first touch; the
// spreading hint from the finish line (the swarm's owner stopped) until the
// first swipe there (the spread control's first drag). Both marks only ever
// turn on, so a hint that went stays gone.
//
// With `keepClearOf` (a canvas object: the count badge, which stands over the
// swarm) the hint places itself after every frame on the half of the screen
// that object is not on: `fromTop` canvas units below the top of its parent
// while the object's middle is in the lower half, `fromBottom` above the
// bottom otherwise; its RectLayout keeps its size and is anchored and pivoted
// at the edge it stands by. Without it the hint stays as authored.

#include "platform/core/scene_object.h"

namespace quiver {

class OnboardingHint : public Behaviour<OnboardingHint> {
public:
    enum class Shows { UntilFirstTouch, AtFinishUntilFirstSwipe };

    Shows shows = Shows::UntilFirstTouch;
    Ref<SceneObject> bubble;
    Ref<SceneObject> keepClearOf;
    float fromTop = 200;
    float fromBottom = 150;

    void onLoad() override;
    void everyFrame() override;
    void afterEveryFrame() override;

    struct Progress {
        bool touched = false;     // a finger has been on the screen
        bool pastFinish = false;  // the swarm stopped at the finish line
        bool swiped = false;      // the spread control took a drag
    };
    static bool visible(Shows shows, Progress progress);

private:
    Progress progress() const;
    void keepClear();
    void setVisible(bool visible);

    bool touched_ = false;
};

}  // namespace quiver
