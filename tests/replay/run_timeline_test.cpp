// The report's timeline: the run's events stamped with the frame they came
// in, counted from the timeline's start as a replay counts its frames, and
// written per kind with the fields that kind has.

#include "replay/run_timeline.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/core/world.h"
#include "replay/run_report.h"
#include "support/recorder.h"

namespace quiver {
namespace {

// Raises `event` from inside frame `frame` (counted from the timeline's start), as the rules do.
class RaiseAt : public Behaviour<RaiseAt> {
public:
    std::vector<std::pair<long, RunEvent>> plan;
    long frame = 0;
    void everyFrame() override {
        for (auto& [at, event] : plan)
            if (at == frame) RunEvents::raise(event);
        ++frame;
    }
};

TEST(RunTimelineTest, EventsAreStampedWithTheirFrameAndEachPanelIsListedOnce) {
    test::runFrames(5);  // frames before the start do not count
    auto raiser = World::get().create("Raiser")->addComponent<RaiseAt>();
    raiser->plan = {{0, {RunEvent::Kind::Gate, "+5", 8, 2, 10}},
                    {3, {RunEvent::Kind::Panel, "level-fail"}},
                    {4, {RunEvent::Kind::Panel, "level-fail"}},
                    {4, {RunEvent::Kind::Panel, "level-complete"}},
                    {6, {RunEvent::Kind::Hit, "EnemyM", 5, 2, 18}}};
    RunTimeline::get().start();
    test::runFrames(5);
    RunTimeline::get().stop();
    test::runFrames(3);  // nothing heard after the stop

    std::vector<std::pair<long, std::string>> listed;
    for (auto& entry : RunTimeline::get().entries()) listed.emplace_back(entry.frame, entry.event.what);
    EXPECT_EQ(listed, (std::vector<std::pair<long, std::string>>{{0, "+5"}, {3, "level-fail"}, {4, "level-complete"}}));
    EXPECT_FALSE(RunEvents::hook.get()) << "the stop lets go of the hook";

    RunTimeline::get().start();
    EXPECT_TRUE(RunTimeline::get().entries().empty()) << "a start forgets the last run";
}

TEST(RunTimelineTest, TheReportWritesEachKindWithItsOwnFields) {
    RunReport report;
    report.timeline = {{79, {RunEvent::Kind::Gate, "+3", 5, 4, 9.7333f}},
                       {120, {RunEvent::Kind::Hit, "EnemyM", 2, 4, 18.2f}},
                       {543, {RunEvent::Kind::Finish, "finish", 40, 4, 71.6f}},
                       {586, {RunEvent::Kind::FinalContact, "FinalEnemy0", 37, 3, 77.4666f}},
                       {620, {RunEvent::Kind::Panel, "level-complete", 28, 0, 86.8f}}};
    auto timeline = nlohmann::json::parse(report.json())["timeline"];
    EXPECT_EQ(timeline, nlohmann::json::parse(R"([
        {"frame": 79, "event": "gate", "operation": "+3", "arrows": 5, "z": 9.73},
        {"frame": 120, "event": "hit", "enemy": "EnemyM", "arrows": 2, "z": 18.2},
        {"frame": 543, "event": "finish", "arrows": 40, "z": 71.6},
        {"frame": 586, "event": "finalContact", "enemy": "FinalEnemy0", "arrows": 37, "finalEnemiesLeft": 3,
         "z": 77.47},
        {"frame": 620, "event": "panel", "panel": "level-complete"}])"));
    EXPECT_EQ(nlohmann::json::parse(RunReport{}.json())["timeline"], nlohmann::json::array());
}

}  // namespace
}  // namespace quiver
