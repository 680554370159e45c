#pragma once
// The level scene's interface: the result panels, the level label and the
// colours of the enemy tint. Gameplay raises a panel by activating it; no
// step ever hides one.

#include <vector>

#include "platform/anim/particle_effect.h"
#include "platform/core/math.h"
#include "platform/core/process_state.h"
#include "platform/core/scene_object.h"
#include "platform/ui/rich_text_label.h"
#include "run/run_cues.h"

namespace quiver {

class CanvasManager : public Behaviour<CanvasManager> {
public:
    inline static ClassWide<Ref<CanvasManager>> instance{"CanvasManager.instance"};

    Ref<SceneObject> levelCompletePanel;
    Ref<SceneObject> levelFailPanel;
    Ref<SceneObject> inGamePanel;
    Ref<SceneObject> privacyPolicy;
    Ref<RichTextLabel> levelNumberText;
    Ref<ParticleEffect> levelParticle;
    std::vector<Color> colors;
    bool once = false;

    void onLoad() override;
    // The enemy tint, once per scene: one colour drawn from `colors` (its
    // index written to the log) on the first material of every enemy's model.
    void everyFrame() override;

    // Next button: the following level in build order while "level" is below
    // the last build index, a random scene from 0 to the one before the last
    // after that; raises "level" and "levelnumber" before the switch happens.
    void NextButtonPress();
    // Retry button: reloads the active scene; the counters stay.
    void RetryButton();
    // Privacy-policy button: the bridge's privacy policy.
    void YinsiBtn();
    // Bound in the scenes; does nothing.
    void privacyPolicyy();

    // Raise a result panel of the class-wide instance; a missing instance or panel is an error.
    static void showLevelComplete();
    static void showLevelFail();
    // The run's verdicts, hooked in on load.
    static void showPanel(RunCues::Panel panel);
};

}  // namespace quiver
