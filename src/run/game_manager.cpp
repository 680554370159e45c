/*
 * Judges the run once a frame and keeps two cameras on the swarm. Loading publishes the instance,
 * the first frame gathers the enemies by tag, and the every-frame step reads the swarm from Adder.
 * It raises its verdicts through RunCues and switches PlayerArrow.
 */
#include "run/game_manager.h"

#include "platform/core/instance.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "run/adder.h"
#include "run/player_arrow.h"
#include "run/run_cues.h"

namespace quiver {

void GameManager::onLoad() {
    instance = selfAs<GameManager>();
    thisnum = 5;
}

void GameManager::onFirstFrame() {
    auto& world = World::get();
    // Appends without clearing, so entries already in either list stay ahead of the tagged ones.
    for (auto& enemy : world.findAllWithTag("Enemy")) enemies.push_back(enemy);
    for (auto& enemy : world.findAllWithTag("FinalEnemies")) Finalenemies.push_back(enemy);
}

void GameManager::everyFrame() {
    bool empty = live(Adder::instance).arrows.empty();
    judgeEmptySwarm(empty);
    judgeWin();
    if (empty) live(PlayerArrow::instance).once = false;
    followFirstArrow();
}

void GameManager::judgeEmptySwarm(bool empty) {
    if (!empty) return;
    RunCues::show(RunCues::Panel::LevelFail);
    // Only a play that reports true sets once, so without a sound player the cue is tried again
    // each frame the swarm is empty.
    if (once || !RunCues::play(RunCues::Sound::LevelFail)) return;
    Log::write("iscalledOnce");
    once = true;
}

void GameManager::judgeWin() {
    if (finalEnemyCount > 0 || isWon) return;
    // Shown before isWon is set: if show throws, the win stays unjudged.
    RunCues::show(RunCues::Panel::LevelComplete);
    live(PlayerArrow::instance).setEnabled(false);
    isWon = true;
    RunCues::play(RunCues::Sound::LevelComplete);
}

void GameManager::followFirstArrow() {
    auto& swarm = live(Adder::instance).arrows;
    // An empty swarm leaves both cameras on their last target.
    if (swarm.empty()) return;
    for (size_t i : {0, 1}) triggerCamera(i).follow = swarm[0];
}

VirtualCamera& GameManager::triggerCamera(size_t i) const {
    if (i >= TriggerCameras.size())
        throw std::out_of_range("GameManager.TriggerCameras holds " + std::to_string(TriggerCameras.size()) +
                                " cameras; entry " + std::to_string(i) + " is missing");
    return required(TriggerCameras[i], "GameManager.TriggerCameras entry");
}

}  // namespace quiver
