#include "platform/physics/trigger_physics.h"

namespace quiver {

TriggerPhysics& TriggerPhysics::get() {
    static TriggerPhysics instance;
    return instance;
}

void TriggerPhysics::step() {}

}  // namespace quiver
