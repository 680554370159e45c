/*
 * Forwards the start-up scene to the saved level. The next button reads the level through the same
 * savedLevel, so both replace a value below 1 in the same way.
 */
#include "presentation/level_loader.h"

#include <string>

#include "platform/core/log.h"
#include "platform/core/scene_list.h"
#include "platform/core/settings.h"

namespace quiver {

int savedLevel() {
    auto& settings = Settings::get();
    int level = settings.getInt("level", 1);
    if (level >= 1) return level;
    Log::error("LevelLoader: the saved level " + std::to_string(level) +
               " is not a level of the build; level 1 is "
               "played and saved instead");
    settings.setInt("level", 1);
    return 1;
}

void LevelLoader::onFirstFrame() {
    auto& scenes = SceneList::get();
    int last = scenes.count() - 1;
    // Forwarding to itself would reload the start-up scene every frame.
    if (last < 1) {
        Log::error("LevelLoader: the build has no level scene after the start-up scene");
        return;
    }
    int level = savedLevel();
    // With 5 scenes last is 4: level 3 opens scene 3, and level 9 opens scene 4.
    scenes.load(level < last ? level : last);
}

}  // namespace quiver
