// The replay-fed port: each event reaches the input before the frame it
// belongs to, at the replay's step, while the port it runs on presents the
// frames and decides when the run ends.

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "replay/replay_feed.h"

namespace quiver {
namespace {

// A port that runs `frames` frames and counts what it is asked.
class CountingPort : public Port {
public:
    explicit CountingPort(long frames) : framesLeft(frames) {}
    bool pollEvents(TouchInput&) override { return framesLeft-- > 0; }
    float frameStep() override { return 0.5f; }
    void present() override { ++presents; }
    long framesLeft;
    int presents = 0;
};

using Kind = ReplayEvent::Kind;

TEST(ReplayFeedTest, EachEventArrivesBeforeItsFrameAtTheReplaysStep) {
    Replay replay;
    replay.step = 0.025f;
    replay.events = {{0, Kind::Down, 7, {10, 20}},
                     {2, Kind::Move, 7, {30, 20}},
                     {2, Kind::Up, 7, {30, 20}},
                     {4, Kind::Down, 8, {1, 1}},
                     {9, Kind::Down, 9, {5, 5}}};
    CountingPort inner(6);
    ReplayFeed feed(inner, replay);
    TouchInput input;
    long frame = 0;
    std::vector<std::pair<long, TouchInput::RawEvent::Kind>> arrived;
    input.setObserver([&](TouchInput::RawEvent e) { arrived.emplace_back(frame, e.kind); });

    for (; feed.pollEvents(input); ++frame) {
        EXPECT_EQ(feed.frameStep(), 0.025f);
        feed.present();
    }

    using Raw = TouchInput::RawEvent::Kind;
    EXPECT_EQ(arrived,
              (std::vector<std::pair<long, Raw>>{{0, Raw::Down}, {2, Raw::Move}, {2, Raw::Up}, {4, Raw::Down}}))
        << "the event of frame 9 is past the run's end";
    EXPECT_EQ(frame, 6) << "the inner port ends the run";
    EXPECT_EQ(inner.presents, 6);
}

}  // namespace
}  // namespace quiver
