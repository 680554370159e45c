#pragma once
// The run record of a level scene: what the swarm, the trigger rules, the
// referee and the presentation share. Its every-frame step is the referee.

#include <vector>

#include "platform/anim/particle_effect.h"
#include "platform/camera/virtual_camera.h"
#include "platform/core/process_state.h"
#include "platform/core/scene_object.h"

namespace quiver {

class GameManager : public Behaviour<GameManager> {
public:
    inline static ClassWide<Ref<GameManager>> instance{"GameManager.instance"};

    Ref<SceneObject> arrowPrefab;
    int thisnum = 0;
    bool swipetoExpand = false;
    std::vector<Ref<VirtualCamera>> TriggerCameras;
    int finalEnemyCount = 0;
    bool isWon = false;
    int arr = 0;
    Ref<ParticleEffect> hitParticle;
    std::vector<Ref<SceneObject>> enemies;
    std::vector<Ref<SceneObject>> Finalenemies;

    void onLoad() override;
    void onFirstFrame() override;
    // Entry i of TriggerCameras; a clear error when the scene gave fewer cameras.
    VirtualCamera& triggerCamera(size_t i) const;

    // The referee: verdicts from the swarm's size and the final-enemy count, and the cameras' target.
    void everyFrame() override;

private:
    void judgeEmptySwarm(bool empty);
    void judgeWin();
    void followFirstArrow();

    bool once = false;
};

}  // namespace quiver
