// Scene-file table of the run's components, fields in declaration order.

#include "game_components.h"
#include "run/adder.h"
#include "run/follow_arrows.h"
#include "run/frame_final_fight.h"
#include "run/game_manager.h"
#include "run/lock_camera_x.h"
#include "run/player_arrow.h"
#include "run/scaler.h"
#include "run/thismany.h"

namespace quiver {

// A division gate needs a divisor: 0 would divide by zero.
static ComponentInfo thismanyComponent() {
    // Each entry ties a text name to a member pointer. The compiler checks the pointer, so a
    // renamed or removed member fails to build here, but it cannot check the text: a changed
    // string compiles and no longer matches scene files that use the old name. The info is held in
    // a local because the check below is attached before it is returned.
    auto info = component<Thismany>("Thismany", {field("thismanyarrow", &Thismany::thismanyarrow),
                                                 field("add", &Thismany::add), field("subtract", &Thismany::subtract),
                                                 field("multiplication", &Thismany::multiplication),
                                                 field("division", &Thismany::division)});
    // The check captures nothing, so it can outlive this call. It returns pairs of field name and
    // message, and an empty list means there is nothing to report. The name in a pair has to match
    // the one registered above to point at the right field.
    info.validate = [](const Component& c) {
        // The cast is unchecked. It holds because this check is attached only to the info built
        // for Thismany; on another component type it would be undefined behaviour.
        auto& gate = static_cast<const Thismany&>(c);
        std::vector<std::pair<std::string, std::string>> problems;
        // Looks at the division flag alone, whatever other flags are set. Division with 0 gives
        // one problem, division with 2 gives none, and a multiplication gate with 0 passes. At run
        // time countAfterGate also tests for 0 and returns none before it would divide.
        if (gate.division && gate.thismanyarrow == 0)
            problems.emplace_back("thismanyarrow", "a division gate cannot divide by 0");
        return problems;
    };
    return info;
}

// Builds a new table on each call. State that must start from its class initialiser, such as the
// private once of GameManager or framed_ of FrameFinalFight, is left out of the lists, while
// PlayerArrow's once is listed and so can be given a starting value.
ComponentTable runComponents() {
    // A field left at its header default still takes effect. With finalEnemyCount at 0, judgeWin
    // declares a win on its first step, since it reads that count and not the size of
    // Finalenemies. With minX and maxX both 0, PlayerArrow clamps every drag to x 0.
    return {
        component<GameManager>("GameManager", {field("arrowPrefab", &GameManager::arrowPrefab),
                                               field("thisnum", &GameManager::thisnum),
                                               field("swipetoExpand", &GameManager::swipetoExpand),
                                               field("TriggerCameras", &GameManager::TriggerCameras),
                                               field("finalEnemyCount", &GameManager::finalEnemyCount),
                                               field("isWon", &GameManager::isWon), field("arr", &GameManager::arr),
                                               field("hitParticle", &GameManager::hitParticle),
                                               field("enemies", &GameManager::enemies),
                                               field("Finalenemies", &GameManager::Finalenemies)}),
        component<Adder>("Adder",
                         {field("noofArrowtoSpawn", &Adder::noofArrowtoSpawn), field("isReady", &Adder::isReady),
                          field("temp", &Adder::temp), field("arrows", &Adder::arrows),
                          field("thismanycs", &Adder::thismanycs), field("total", &Adder::total), field("r", &Adder::r),
                          field("Startfrom", &Adder::Startfrom), field("endat", &Adder::endat),
                          field("isStopped", &Adder::isStopped), field("isProcessing", &Adder::isProcessing)}),
        component<PlayerArrow>("PlayerArrow",
                               {field("countNumber", &PlayerArrow::countNumber),
                                field("spawnRadius", &PlayerArrow::spawnRadius), field("speed", &PlayerArrow::speed),
                                field("minX", &PlayerArrow::minX), field("maxX", &PlayerArrow::maxX),
                                field("lastTouchPos", &PlayerArrow::lastTouchPos),
                                field("dragSpeed", &PlayerArrow::dragSpeed),
                                field("isGameStarted", &PlayerArrow::isGameStarted),
                                field("isCenter", &PlayerArrow::isCenter), field("once", &PlayerArrow::once)}),
        component<FollowArrows>("FollowArrows",
                                {field("arrowCountText", &FollowArrows::arrowCountText),
                                 field("target", &FollowArrows::target), field("offset", &FollowArrows::offset)}),
        thismanyComponent(),
        component<LockCameraX>("LockCameraX", {field("m_XPosition", &LockCameraX::m_XPosition)}),
        component<FrameFinalFight>("FrameFinalFight", {field("hudBand", &FrameFinalFight::hudBand),
                                                       field("margin", &FrameFinalFight::margin),
                                                       field("damping", &FrameFinalFight::damping)}),
        component<Scaler>("Scaler",
                          {field("speed", &Scaler::speed), field("scalingFactor", &Scaler::scalingFactor),
                           field("childScalingFactor", &Scaler::childScalingFactor),
                           field("shrinkFactor", &Scaler::shrinkFactor),
                           field("childShrinkingFactor", &Scaler::childShrinkingFactor),
                           field("moreShrinkFactor", &Scaler::moreShrinkFactor), field("arrows", &Scaler::arrows),
                           field("parent", &Scaler::parent), field("isEnlarge", &Scaler::isEnlarge),
                           field("isConstrict", &Scaler::isConstrict), field("lastTouchPos", &Scaler::lastTouchPos),
                           field("dragSpeed", &Scaler::dragSpeed), field("pos", &Scaler::pos),
                           field("minX", &Scaler::minX), field("maxX", &Scaler::maxX),
                           field("afterFinish", &Scaler::afterFinish), field("delay", &Scaler::delay),
                           field("scaleText", &Scaler::scaleText)},
                          {method("newMethod", &Scaler::newMethod), method("Neutral", &Scaler::Neutral)}),
    };
}

}  // namespace quiver
