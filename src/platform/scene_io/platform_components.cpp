/*
 * Fills the registry that FileLoader looks component types up in, so it must run before files are
 * loaded.
 */
#include "platform/scene_io/platform_components.h"

namespace quiver {

void registerPlatformComponents() {
    auto& registry = ComponentRegistry::get();
    for (auto table :
         {uiComponents, cameraComponents, renderComponents, animComponents, audioComponents, physicsComponents})
        registry.add(table());
}

}  // namespace quiver
