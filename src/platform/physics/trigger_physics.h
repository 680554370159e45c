#pragma once
// Trigger physics: finds overlapping collider pairs each frame and raises
// trigger entry and exit events.

namespace quiver {

class TriggerPhysics {
public:
    static TriggerPhysics& get();
    void step();
};

}  // namespace quiver
