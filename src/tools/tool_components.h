#pragma once
// The authors' tools' own scene component types, registered by the tools'
// commands on top of the game's. The game never registers them, so the game
// library needs nothing of the tools library.

#include "platform/scene_io/component_registry.h"

namespace quiver {

ComponentTable toolComponents();

// The game's tables, then the tools'; safe to call more than once.
void registerToolComponents();

}  // namespace quiver
