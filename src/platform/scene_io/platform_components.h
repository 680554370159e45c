#pragma once
// The engine services' component tables, one per source folder.

#include "platform/scene_io/component_registry.h"

namespace quiver {

ComponentTable uiComponents();
ComponentTable cameraComponents();
ComponentTable renderComponents();
ComponentTable animComponents();
ComponentTable audioComponents();
ComponentTable physicsComponents();

// Adds every engine table to the registry.
void registerPlatformComponents();

}  // namespace quiver
