#pragma once
// Registers every component type that scene files may name: the engine's
// services and the game's own, one table per source folder.

namespace quiver {

void registerGameComponents();

}  // namespace quiver
