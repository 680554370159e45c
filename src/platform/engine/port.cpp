/*
 * Ties a port to the engine, one pass a frame.
 */
#include "platform/engine/port.h"

#include "platform/core/world.h"
#include "platform/engine/engine.h"

namespace quiver {

long runMainLoop(Port& port, long maxFrames) {
    auto& engine = Engine::get();
    long frames = 0;
    while (maxFrames == 0 || frames < maxFrames) {
        if (!port.pollEvents(engine.input())) break;
        // Called in its own statement because measuredStep() reports on the last frameStep(), and
        // argument evaluation order is not fixed.
        float step = port.frameStep();
        engine.frame(step, port.measuredStep());
        port.present();
        ++frames;
    }
    World::get().reportRepeatedFailures();
    return frames;
}

}  // namespace quiver
