#pragma once
// What a result panel says about the run when it appears. The win panel shows
// the arrows the swarm has left (`arrowsLeft`, kept current while it shows);
// the fail panel shows why the run was lost by activating one of its reasons
// and deactivating the other. The objects in `hides` (the count badge, the
// hints) are deactivated when the panel appears: the run is over; the
// `celebration` effect (the win's confetti, drawn over the canvas) plays.
//
// The run is lost in two ways: the swarm is down to its last arrow or none
// (an enemy met with one arrow left, a hit that leaves one or none, the
// referee finding the swarm empty), or the swarm left a final enemy standing,
// with arrows to spare. The panel tells them apart by the arrows left when it
// appears, in the same step as the verdict.

#include <vector>

#include "platform/anim/particle_effect.h"
#include "platform/core/scene_object.h"
#include "platform/ui/text.h"

namespace quiver {

class ResultPanel : public Behaviour<ResultPanel> {
public:
    enum class FailReason { RanOut, EnemyStanding };

    Ref<Text> arrowsLeft;
    Ref<SceneObject> ranOut;
    Ref<SceneObject> enemyStanding;
    std::vector<Ref<SceneObject>> hides;
    Ref<ParticleEffect> celebration;

    void onEnable() override;
    void everyFrame() override;

    static FailReason failReasonFor(int arrowsLeft);

private:
    void showArrowsLeft();
    void showReason();
};

}  // namespace quiver
