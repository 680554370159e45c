/*
 * Forwards panels and sounds to whichever hooks are set.
 */
#include "run/run_cues.h"

#include "platform/core/instance.h"
#include "run/run_events.h"

namespace quiver {

void RunCues::show(Panel panel) {
    if (!showHook.get())
        throw MissingInstanceError(std::string("RunCues.showHook is not set: nothing loaded can show the ") +
                                   toString(panel) + " panel");
    showHook.get()(panel);
    // Raised after the hook returns, so a hook that throws leaves no event; the count fields stay
    // 0.
    RunEvents::raise({RunEvent::Kind::Panel, toString(panel)});
}

// The hook is tested first because calling an empty std::function throws.
bool RunCues::play(Sound sound) { return playHook.get() && playHook.get()(sound); }

const char* toString(RunCues::Panel panel) {
    return panel == RunCues::Panel::LevelComplete ? "level-complete" : "level-fail";
}

}  // namespace quiver
