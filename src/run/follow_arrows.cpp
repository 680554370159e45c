/*
 * Each frame, writes the swarm's size to the label and places this object at a fixed offset from
 * the first arrow.
 */
#include "run/follow_arrows.h"

#include <string>

#include "platform/core/instance.h"
#include "run/adder.h"

namespace quiver {

void FollowArrows::onFirstFrame() { offset = {0, 0.36f, -0.81f}; }

void FollowArrows::afterEveryFrame() {
    auto& swarm = live(Adder::instance).arrows;
    required(arrowCountText, "FollowArrows.arrowCountText").text = std::to_string(swarm.size());
    // An empty swarm still shows 0; the position stays put.
    if (swarm.empty()) return;
    target = swarm[0];
    Vec3 p = target->transform().position();
    transform().setPosition({p.x + offset.x, p.y + offset.y, p.z + offset.z});
}

}  // namespace quiver
