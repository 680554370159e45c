#pragma once
// An arrow that an enemy took from the swarm, drawn on its way in: it flies
// from where it left the swarm to one of the enemy's hit marks in `duration`
// seconds of game time, easing in as it strikes, then shows that mark (the
// arrow now stuck in the enemy) and its object goes. The mark is followed as
// it moves, so the arrow lands on a falling enemy. Without a mark it lands on
// `target`. The arrow is no part of the swarm: the rules have already
// removed the one it stands for.

#include "platform/core/math.h"
#include "platform/core/scene_object.h"

namespace quiver {

class HitStrike : public Behaviour<HitStrike> {
public:
    Ref<SceneObject> mark;
    Vec3 target;
    float duration = 0.12f;

    void everyFrame() override;

    // Where the arrow is bound for now: the mark's place, or `target` when it has none.
    Vec3 destination() const;

private:
    bool started_ = false;
    Vec3 from_;
    float elapsed_ = 0;
};

}  // namespace quiver
