#pragma once
// What happens in a run, as it happens, for whoever keeps a record of it (the
// replay report's timeline). The rules raise an event at each gate passed,
// each enemy hit on the track, the finish line, each final contact, and the
// referee at each result panel raised; none of them waits for or names a
// listener. Raising with no hook set does nothing. The hook stays until it is
// replaced or the process state is reset.

#include <functional>
#include <string>

#include "platform/core/process_state.h"

namespace quiver {

struct RunEvent {
    enum class Kind { Gate, Hit, Finish, FinalContact, Panel };

    Kind kind = Kind::Gate;
    // A gate's operation as its label shows it ("+5", "-3", "x2", "/2"), the enemy's name for a hit or a final
    // contact, the panel's name ("level-complete", "level-fail") for a panel.
    std::string what;
    int arrows = 0;            // the swarm's count after the event
    int finalEnemiesLeft = 0;  // final enemies still to touch after the event
    float z = 0;               // the swarm's world z when it happened
};

const char* toString(RunEvent::Kind kind);

class RunEvents {
public:
    static void raise(const RunEvent& event);

    inline static ClassWide<std::function<void(const RunEvent&)>> hook{"RunEvents.hook"};
};

}  // namespace quiver
