/*
 * Plays a replay to its end and turns the state it leaves into one line of JSON. playReplay() sets
 * the level, loads the start-up scene, records the timeline while the main loop runs, then passes
 * the loop's frame count to reportNow(). That snapshot reads the process-wide swarm, run record,
 * canvas, settings and timeline as they stand at the call; json() then works from the snapshot
 * alone.
 */
#include "replay/run_report.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/backend/headless/headless_port.h"
#include "platform/core/settings.h"
#include "platform/engine/engine.h"
#include "presentation/canvas_manager.h"
#include "replay/replay_feed.h"
#include "run/adder.h"
#include "run/game_manager.h"

namespace quiver {

namespace {

// Centimetres are what an author tunes a level with.
double rounded(float z) { return std::round(double(z) * 100) / 100; }

// One event: its frame and kind, then the fields that kind has.
nlohmann::json entryJson(const TimelineEntry& entry) {
    const RunEvent& e = entry.event;
    nlohmann::json j = {{"frame", entry.frame}, {"event", toString(e.kind)}};
    switch (e.kind) {
        // A panel entry ends here, without the arrow count and z that the other kinds get.
        case RunEvent::Kind::Panel: j["panel"] = e.what; return j;
        case RunEvent::Kind::Gate: j["operation"] = e.what; break;
        case RunEvent::Kind::Hit: j["enemy"] = e.what; break;
        case RunEvent::Kind::FinalContact:
            j["enemy"] = e.what;
            j["finalEnemiesLeft"] = e.finalEnemiesLeft;
            break;
        case RunEvent::Kind::Finish: break;
    }
    j["arrows"] = e.arrows;
    // A z of 12.346 becomes 1234.6, then 1235, and is written as 12.35.
    j["z"] = rounded(e.z);
    return j;
}

}  // namespace

std::string RunReport::json() const {
    nlohmann::json s = nlohmann::json::object();
    for (auto& [key, value] : settings) s[key] = value;
    nlohmann::json j = {{"scene", scene},   {"frames", frames},
                        {"arrows", arrows}, {"finalEnemyCount", finalEnemyCount},
                        {"isWon", isWon},   {"panels", {{"levelComplete", levelComplete}, {"levelFail", levelFail}}},
                        {"settings", s}};
    nlohmann::json events = nlohmann::json::array();
    for (auto& entry : timeline) events.push_back(entryJson(entry));
    j["timeline"] = events;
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
    r.timeline = RunTimeline::get().entries();
    return r;
}

RunReport playReplay(const Replay& replay) {
    auto& settings = Settings::get();
    // Set before the load, so whatever reads the level while the scene loads finds the replay's.
    settings.setInts({{"level", replay.level}, {"levelnumber", replay.level}});
    Engine::get().loadSceneNow(0);
    // Starting clears the timeline and takes the current frame count as its base, so it comes
    // after the load and right before the loop.
    RunTimeline::get().start();
    HeadlessPort headless(replay.step);
    ReplayFeed port(headless, replay);
    long frames = runMainLoop(port, replay.frames);
    // Stopping keeps the entries, which reportNow() copies next.
    RunTimeline::get().stop();
    return reportNow(frames);
}

}  // namespace quiver
