/*
 * Registers the engine's tables first, then the game's four, then the host routes; a static flag
 * makes every later call return at once.
 */
#include "game_components.h"

#include "platform/scene_io/platform_components.h"

namespace quiver {

void registerGameComponents() {
    static bool done = false;
    if (done) return;
    done = true;
    registerPlatformComponents();
    auto& registry = ComponentRegistry::get();
    for (auto table : {runComponents, presentationComponents, hostComponents, localisationComponents})
        registry.add(table());
    registerHostMessages();
}

}  // namespace quiver
