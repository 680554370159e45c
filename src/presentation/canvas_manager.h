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
};

}  // namespace quiver
