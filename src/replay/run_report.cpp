#include "replay/run_report.h"

#include <nlohmann/json.hpp>

#include "platform/backend/headless/headless_port.h"
#include "platform/core/settings.h"
#include "platform/engine/engine.h"
#include "presentation/canvas_manager.h"
#include "replay/replay_feed.h"
#include "run/adder.h"
#include "run/game_manager.h"

namespace quiver {

std::string RunReport::json() const {
    nlohmann::json s = nlohmann::json::object();
    for (auto& [key, value] : settings) s[key] = value;
    nlohmann::json j = {{"scene", scene},   {"frames", frames},
                        {"arrows", arrows}, {"finalEnemyCount", finalEnemyCount},
                        {"isWon", isWon},   {"panels", {{"levelComplete", levelComplete}, {"levelFail", levelFail}}},
                        {"settings", s}};
    return j.dump();
}

static bool shown(const Ref<SceneObject>& panel) { return panel && panel->activeSelf(); }

RunReport reportNow(long frames) {
    RunReport r;
    r.scene = SceneList::get().activeIndex();
    r.frames = frames;
    if (auto* adder = Adder::instance.get().get()) r.arrows = int(adder->arrows.size());
    if (auto* record = GameManager::instance.get().get()) {
        r.finalEnemyCount = record->finalEnemyCount;
        r.isWon = record->isWon;
    }
    if (auto* canvas = CanvasManager::instance.get().get()) {
        r.levelComplete = shown(canvas->levelCompletePanel);
        r.levelFail = shown(canvas->levelFailPanel);
    }
    r.settings = Settings::get().all();
    return r;
}

RunReport playReplay(const Replay& replay) {
    auto& settings = Settings::get();
    settings.setInts({{"level", replay.level}, {"levelnumber", replay.level}});
    Engine::get().loadSceneNow(0);
    HeadlessPort headless(replay.step);
    ReplayFeed port(headless, replay);
    long frames = runMainLoop(port, replay.frames);
    return reportNow(frames);
}

}  // namespace quiver
