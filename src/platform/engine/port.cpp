#include "platform/engine/port.h"

#include "platform/core/world.h"
#include "platform/engine/engine.h"

namespace quiver {

long runMainLoop(Port& port, long maxFrames) {
    auto& engine = Engine::get();
    long frames = 0;
    while (maxFrames == 0 || frames < maxFrames) {
        if (!port.pollEvents(engine.input())) break;
        engine.frame(port.frameStep());
        port.present();
        ++frames;
    }
    World::get().reportRepeatedFailures();
    return frames;
}

}  // namespace quiver
