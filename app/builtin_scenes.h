#pragma once
// Scenes built in code, used until the build list is read from content/.

#include <vector>

#include "platform/core/scene_list.h"

namespace quiver::app {

std::vector<SceneEntry> builtinScenes();

}  // namespace quiver::app
