#pragma once
// Registers every component type that scene files may name: the engine's
// services and the game's own, one table per source folder.

#include "platform/scene_io/component_registry.h"

namespace quiver {

ComponentTable runComponents();
ComponentTable presentationComponents();
ComponentTable hostComponents();
ComponentTable localisationComponents();
// The host messages that the bridge's object "ADManager" receives.
void registerHostMessages();

// The engine's tables and the game's; safe to call more than once.
void registerGameComponents();

}  // namespace quiver
