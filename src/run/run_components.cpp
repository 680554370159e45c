// Scene-file table of the run's components, fields in declaration order.

#include "game_components.h"
#include "run/adder.h"
#include "run/follow_arrows.h"
#include "run/game_manager.h"
#include "run/player_arrow.h"

namespace quiver {

ComponentTable runComponents() {
    return {
        component<GameManager>("GameManager",
                               {field("arrowPrefab", &GameManager::arrowPrefab), field("thisnum", &GameManager::thisnum),
                                field("swipetoExpand", &GameManager::swipetoExpand),
                                field("TriggerCameras", &GameManager::TriggerCameras),
                                field("finalEnemyCount", &GameManager::finalEnemyCount),
                                field("isWon", &GameManager::isWon), field("arr", &GameManager::arr),
                                field("hitParticle", &GameManager::hitParticle), field("enemies", &GameManager::enemies),
                                field("Finalenemies", &GameManager::Finalenemies)}),
        component<Adder>("Adder", {field("noofArrowtoSpawn", &Adder::noofArrowtoSpawn), field("isReady", &Adder::isReady),
                                   field("temp", &Adder::temp), field("arrows", &Adder::arrows),
                                   field("thismanycs", &Adder::thismanycs), field("total", &Adder::total),
                                   field("r", &Adder::r), field("Startfrom", &Adder::Startfrom),
                                   field("endat", &Adder::endat), field("isStopped", &Adder::isStopped),
                                   field("isProcessing", &Adder::isProcessing)}),
        component<PlayerArrow>("PlayerArrow",
                               {field("countNumber", &PlayerArrow::countNumber),
                                field("spawnRadius", &PlayerArrow::spawnRadius), field("speed", &PlayerArrow::speed),
                                field("minX", &PlayerArrow::minX), field("maxX", &PlayerArrow::maxX),
                                field("lastTouchPos", &PlayerArrow::lastTouchPos),
                                field("dragSpeed", &PlayerArrow::dragSpeed),
                                field("isGameStarted", &PlayerArrow::isGameStarted),
                                field("isCenter", &PlayerArrow::isCenter), field("once", &PlayerArrow::once)}),
        component<FollowArrows>("FollowArrows", {field("arrowCountText", &FollowArrows::arrowCountText),
                                                 field("target", &FollowArrows::target),
                                                 field("offset", &FollowArrows::offset)}),
    };
}

}  // namespace quiver
