#pragma once
// What the run raises for the player to see and hear: the result panels and
// the sound cues. The rules and the referee raise them here and name no
// listener; the presentation hooks its handlers in when its canvas and its
// sound player load. A hook stays until the process state is reset, so a
// handler decides for itself what a level without its canvas means.

#include <functional>

#include "platform/core/process_state.h"

namespace quiver {

class RunCues {
public:
    enum class Panel { LevelComplete, LevelFail };
    enum class Sound { Tap, LevelComplete, LevelFail };

    // Shows a result panel. Without a hook, the run has no way to show a
    // verdict: an error that ends the caller's step, as any missing panel does.
    // Once the hook has shown it, a Panel event (src/run/run_events.h) names it;
    // the referee raises a verdict again every frame it holds, and so the event.
    static void show(Panel panel);
    // Plays a cue; false when nothing played it (a level without a sound player).
    static bool play(Sound sound);

    inline static ClassWide<std::function<void(Panel)>> showHook{"RunCues.showHook"};
    inline static ClassWide<std::function<bool(Sound)>> playHook{"RunCues.playHook"};
};

const char* toString(RunCues::Panel panel);

}  // namespace quiver
