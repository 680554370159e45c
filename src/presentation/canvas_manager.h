#pragma once
// The level scene's interface: the result panels, the level label and the
// colours of the enemy tint. Gameplay raises a panel by activating it; no
// step ever hides one. A raised panel enters (PanelEntrance) while the run
// behind it goes on.

#include <vector>

#include "platform/anim/particle_effect.h"
#include "platform/core/math.h"
#include "platform/core/process_state.h"
#include "platform/core/scene_object.h"
#include "platform/ui/rect_layout.h"
#include "platform/ui/rich_text_label.h"
#include "run/run_cues.h"

namespace quiver {

// A result panel's entrance, kSeconds of unscaled time from the frame it is raised: the panel's own dimming
// fades in from clear, and after kContentDelay its content (each direct child) rises kRise canvas units from
// below and grows from kStartScale to its authored place and size, overshooting a little, as it fades in; place
// and size scale about the child's anchor point, the panel's centre for a result panel's content. Waiting, then
// coming up from below, the content leaves the upper screen, where the fight ends, in view for most of the
// entrance. The last step writes the authored layout and colours exactly. The panel is active, and takes taps,
// from the start.
class PanelEntrance {
public:
    static constexpr float kSeconds = 0.5f;
    static constexpr float kContentDelay = 0.15f;
    static constexpr float kStartScale = 0.85f;
    static constexpr float kRise = 900;

    // Notes the panel's authored layout and colours and sets its first pose.
    void start(SceneObject& panel);
    // Moves the entrance on by `seconds`; false once it has ended (or never started).
    bool step(float seconds);
    bool running() const { return running_; }

private:
    struct Tint {
        Ref<Component> graphic;
        Color authored;
    };
    struct Part {
        Ref<RectLayout> layout;
        Vec2 position, size;
        std::vector<Tint> tints;
    };
    void pose(float t);

    std::vector<Tint> dimming_;
    std::vector<Part> parts_;
    float elapsed_ = 0;
    bool running_ = false;
};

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
    // Then the entrances of the panels raised.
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

private:
    void tintEnemiesOnce();
    // Activates a panel not yet shown and starts its entrance; a panel already shown stays as it is.
    void raise(SceneObject& panel);

    std::vector<PanelEntrance> entrances_;
};

}  // namespace quiver
