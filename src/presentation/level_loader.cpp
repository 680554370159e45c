#include "presentation/level_loader.h"

#include "platform/core/log.h"
#include "platform/core/scene_list.h"
#include "platform/core/settings.h"

namespace quiver {

void LevelLoader::onFirstFrame() {
    auto& scenes = SceneList::get();
    int last = scenes.count() - 1;
    // Forwarding to itself would reload the start-up scene every frame.
    if (last < 1) {
        Log::error("LevelLoader: the build has no level scene after the start-up scene");
        return;
    }
    int level = Settings::get().getInt("level", 1);
    scenes.load(level < last ? level : last);
}

}  // namespace quiver
