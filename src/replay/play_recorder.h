#pragma once
// The touches of a play as the port feeds them, by engine frame, for
// `quiver --record`: a replay of the play from the level it starts in.

#include "replay/replay.h"

namespace quiver {

class PlayRecorder {
public:
    // Starts watching the engine's touch input. The replay's level is the
    // saved "level", kept within the build list's levels (1 to the last).
    void start();
    // Stops watching; the play so far, lasting `frames` frames (at least 1).
    Replay stop(long frames);

private:
    Replay replay_;
};

}  // namespace quiver
