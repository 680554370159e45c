/*
 * Hands each event to the hook within the caller's own step.
 */
#include "run/run_events.h"

namespace quiver {

void RunEvents::raise(const RunEvent& event) {
    if (hook.get()) hook.get()(event);
}

const char* toString(RunEvent::Kind kind) {
    switch (kind) {
        case RunEvent::Kind::Gate: return "gate";
        case RunEvent::Kind::Hit: return "hit";
        case RunEvent::Kind::Finish: return "finish";
        case RunEvent::Kind::FinalContact: return "finalContact";
        case RunEvent::Kind::Panel: return "panel";
    }
    // Reached only by a value outside the enumerators, such as a cast integer.
    return "?";
}

}  // namespace quiver
