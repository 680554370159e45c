#include "run/game_manager.h"

#include "platform/core/world.h"

namespace quiver {

void GameManager::onLoad() {
    instance = selfAs<GameManager>();
    thisnum = 5;
}

void GameManager::onFirstFrame() {
    auto& world = World::get();
    for (auto& enemy : world.findAllWithTag("Enemy")) enemies.push_back(enemy);
    for (auto& enemy : world.findAllWithTag("FinalEnemies")) Finalenemies.push_back(enemy);
}

}  // namespace quiver
