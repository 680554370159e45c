#pragma once
// The runner: moves forward from the first touch, follows horizontal drags of
// the first touch within [minX, maxX], and is held at x 0 once the swarm has
// crossed the finish line. Its world position is the centre of the ring layout.

#include "platform/core/math.h"
#include "platform/core/process_state.h"
#include "platform/core/scene_object.h"

namespace quiver {

class PlayerArrow : public Behaviour<PlayerArrow> {
public:
    inline static ClassWide<Ref<PlayerArrow>> instance{"PlayerArrow.instance"};

    int countNumber = 0;
    float spawnRadius = 0;
    float speed = 0;
    float minX = 0;
    float maxX = 0;
    Vec2 lastTouchPos{0, 0};
    float dragSpeed = 0;
    bool isGameStarted = false;
    bool isCenter = false;
    bool once = false;

    void onLoad() override;
    void everyFrame() override;

private:
    void steer(Vec2 touchPosition);

    Vec3 pos;
};

}  // namespace quiver
