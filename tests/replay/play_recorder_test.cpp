// Recording a play: the touches are kept at the frames they arrived before,
// so the recording fed back into a fresh run is recorded the same; the
// replay's level is the saved one, kept within the build list's levels.

#include <gtest/gtest.h>

#include <vector>

#include "platform/backend/headless/headless_port.h"
#include "platform/core/process_state.h"
#include "platform/core/scene_list.h"
#include "platform/core/settings.h"
#include "platform/engine/engine.h"
#include "replay/play_recorder.h"
#include "replay/replay_feed.h"

namespace quiver {
namespace {

TEST(PlayRecorderTest, APlayFedBackFromItsRecordingIsRecordedTheSame) {
    HeadlessPort scripted;
    scripted.at(3, [](TouchInput& in) { in.fingerDown(5, {100, 200}); });
    scripted.at(7, [](TouchInput& in) { in.fingerMove(5, {140, 210}); });
    scripted.at(7, [](TouchInput& in) { in.fingerDown(6, {900, 50}); });
    scripted.at(12, [](TouchInput& in) { in.fingerUp(5, {140, 210}); });
    scripted.at(13, [](TouchInput& in) { in.fingerCancel(6); });
    PlayRecorder recorder;
    recorder.start();
    runMainLoop(scripted, 20);
    Replay recorded = recorder.stop(20);

    std::vector<long> frames;
    for (auto& e : recorded.events) frames.push_back(e.frame);
    EXPECT_EQ(frames, (std::vector<long>{3, 7, 7, 12, 13}));
    EXPECT_EQ(recorded.frames, 20);

    ProcessState::reset();  // the replay starts as a fresh process does, from frame 0
    HeadlessPort idle;
    ReplayFeed feed(idle, recorded);
    PlayRecorder again;
    again.start();
    runMainLoop(feed, recorded.frames);
    EXPECT_EQ(replayToJson(again.stop(recorded.frames)), replayToJson(recorded));
}

TEST(PlayRecorderTest, TheLevelIsTheSavedOneWithinTheBuildList) {
    struct Case {
        int saved;  // 0: none saved
        int scenes;
        int level;
    };
    const Case cases[] = {{0, 5, 1}, {3, 5, 3}, {9, 5, 4}, {-2, 5, 1}, {2, 1, 1}};
    for (const Case& c : cases) {
        ProcessState::reset();
        SceneList::get().setBuildList(std::vector<SceneEntry>(size_t(c.scenes), SceneEntry{"scene", [] {}}));
        if (c.saved) Settings::get().setInt("level", c.saved);
        PlayRecorder recorder;
        recorder.start();
        EXPECT_EQ(recorder.stop(0).level, c.level) << "saved " << c.saved << ", " << c.scenes << " scenes";
    }
}

TEST(PlayRecorderTest, AStoppedRecordingLastsAtLeastOneFrame) {
    PlayRecorder recorder;
    recorder.start();
    EXPECT_EQ(recorder.stop(0).frames, 1);
}

}  // namespace
}  // namespace quiver
