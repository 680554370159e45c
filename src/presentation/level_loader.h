#pragma once
// The start-up scene's forwarder: on its first frame it loads the level that
// the settings key "level" (default 1) names, or the last scene of the build
// once "level" has reached it. A build without any level scene is logged and
// the start-up scene stays.

#include "platform/core/scene_object.h"

namespace quiver {

class LevelLoader : public Behaviour<LevelLoader> {
public:
    void onFirstFrame() override;
};

}  // namespace quiver
