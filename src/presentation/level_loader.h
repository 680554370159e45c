#pragma once
// The start-up scene's forwarder: on its first frame it loads the level that
// the settings key "level" (default 1) names, or the last scene of the build
// once "level" has reached it. A build without any level scene is logged and
// the start-up scene stays.
//
// A saved "level" below 1 names no level of the build (0 is the start-up scene
// itself, which would forward to itself for ever): it is mended to 1 with one
// log line, and 1 is saved in its place.

#include "platform/core/scene_object.h"

namespace quiver {

// The saved "level" (default 1), mended to 1 (logged and saved) when it is below 1.
int savedLevel();

class LevelLoader : public Behaviour<LevelLoader> {
public:
    void onFirstFrame() override;
};

}  // namespace quiver
