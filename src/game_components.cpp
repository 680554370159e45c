#include "game_components.h"

#include "platform/scene_io/platform_components.h"

namespace quiver {

void registerGameComponents() {
    static bool done = false;
    if (done) return;
    done = true;
    registerPlatformComponents();
}

}  // namespace quiver
