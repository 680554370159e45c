#include "game_components.h"

#include "platform/scene_io/component_registry.h"

namespace quiver {

void registerGameComponents() {
    static bool done = false;
    if (done) return;
    done = true;
    auto& registry = ComponentRegistry::get();
    (void)registry;
}

}  // namespace quiver
