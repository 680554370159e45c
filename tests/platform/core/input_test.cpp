// Touch phases derived per frame from raw finger events.

#include "platform/core/input.h"

#include <gtest/gtest.h>

#include "platform/core/log.h"

namespace quiver {
namespace {

using P = TouchPhase;

// One step of a script: the raw events that arrive before a sample, and what that sample must then
// report. The ids given to the events are the raw ones, whereas touches holds the small fingerIds
// assigned by TouchInput.
struct Frame {
    std::vector<std::function<void(TouchInput&)>> events;
    std::vector<std::pair<int, P>> touches;  // fingerId, phase, in touch order
};

// Keeps one TouchInput for the whole script, because each phase depends on earlier frames. The
// whole list is compared, so extra touches and a different order fail too.
void play(const std::vector<Frame>& frames) {
    TouchInput in;
    for (size_t f = 0; f < frames.size(); ++f) {
        for (auto& e : frames[f].events) e(in);
        in.sample();
        std::vector<std::pair<int, P>> seen;
        for (int i = 0; i < in.touchCount(); ++i) seen.emplace_back(in.touch(i).fingerId, in.touch(i).phase);
        EXPECT_EQ(seen, frames[f].touches) << "frame " << f;
    }
}

auto down(int64_t id, float x = 0, float y = 0) {
    return [=](TouchInput& in) { in.fingerDown(id, {x, y}); };
}
auto move(int64_t id, float x, float y = 0) {
    return [=](TouchInput& in) { in.fingerMove(id, {x, y}); };
}
auto up(int64_t id) {
    return [=](TouchInput& in) { in.fingerUp(id, {0, 0}); };
}
auto cancel(int64_t id) {
    return [=](TouchInput& in) { in.fingerCancel(id); };
}

TEST(InputTest, DragThenHoldThenRelease) {
    play({{{down(7)}, {{0, P::Began}}},
          {{move(7, 5)}, {{0, P::Moved}}},
          {{}, {{0, P::Stationary}}},
          {{move(7, 5)}, {{0, P::Stationary}}},  // a move to the same spot is no movement
          {{up(7)}, {{0, P::Ended}}},
          {{}, {}}});
}

// Both events arrive before the first sample, but a touch reports one phase per frame. The lift is
// held back until the next sample, so a reader that looks once per frame still sees the tap.
TEST(InputTest, TapWithinOneFrameIsBeganThenEnded) {
    play({{{down(1), up(1)}, {{0, P::Began}}}, {{}, {{0, P::Ended}}}, {{}, {}}});
}

// Touches are listed in the order the fingers landed, not by fingerId. Finger 30 takes over the
// free id 0 yet comes after the older touch with id 1.
TEST(InputTest, SecondFingerComesAfterTheFirstAndIdsAreReused) {
    play({{{down(10)}, {{0, P::Began}}},
          {{down(20)}, {{0, P::Stationary}, {1, P::Began}}},
          {{up(10)}, {{0, P::Ended}, {1, P::Stationary}}},
          {{down(30)}, {{1, P::Stationary}, {0, P::Began}}},
          {{cancel(20)}, {{1, P::Cancelled}, {0, P::Stationary}}},
          {{}, {{0, P::Stationary}}}});
}

TEST(InputTest, PositionAndDeltaInPixels) {
    TouchInput in;
    in.fingerDown(1, {100, 200});
    in.sample();
    in.fingerMove(1, {90, 210});
    in.fingerMove(1, {80, 220});
    // The two moves merge into one: the position is the last one, and the delta runs from the
    // previous sample, (80, 220) - (100, 200) = (-20, 20).
    in.sample();
    EXPECT_EQ(in.touch(0).position, (Vec2{80, 220}));
    EXPECT_EQ(in.touch(0).deltaPosition, (Vec2{-20, 20}));
    EXPECT_THROW(in.touch(1), std::out_of_range);
}

TEST(InputTest, AQuickTapBeginsWhereItWentDownAndEndsWhereItWentUp) {
    TouchInput in;
    in.fingerDown(1, {10, 10});
    in.fingerUp(1, {30, 10});
    in.sample();
    // The lift at x 30 is already known, but the Began frame must still show where the finger
    // landed.
    EXPECT_EQ(in.touch(0).position, (Vec2{10, 10}));
    in.sample();
    EXPECT_EQ(in.touch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(in.touch(0).position, (Vec2{30, 10}));
}

// Ids 0 and 2 are freed by the lifts, so three new fingers get 0, 2 and then 4, since 1 and 3 are
// still held. The repeated down for finger 5 in the last frame starts no second touch; it goes on
// under its id and reports the move.
TEST(InputTest, FingerIdsAreTheLowestFreeAsFingersComeAndGo) {
    play({{{down(1), down(2), down(3), down(4)}, {{0, P::Began}, {1, P::Began}, {2, P::Began}, {3, P::Began}}},
          {{up(3), up(1)}, {{0, P::Ended}, {1, P::Stationary}, {2, P::Ended}, {3, P::Stationary}}},
          {{down(5), down(6), down(7)},
           {{1, P::Stationary}, {3, P::Stationary}, {0, P::Began}, {2, P::Began}, {4, P::Began}}},
          {{down(5), move(5, 9)},
           {{1, P::Stationary}, {3, P::Stationary}, {0, P::Moved}, {2, P::Stationary}, {4, P::Stationary}}}});
}

// Two thousand fingers down at once, held and moved: the first ten are read, the
// rest dropped with their moves and lifts, one line for the frame that dropped them.
TEST(InputTest, TenFingersAreReadAndTheRestDroppedWithOneLine) {
    constexpr int kFingers = 2000;
    TouchInput in;
    LogCapture log;
    for (int64_t id = 0; id < kFingers; ++id) in.fingerDown(id, {float(id), 0});
    in.sample();
    ASSERT_EQ(in.touchCount(), TouchInput::kMostTouches);
    for (int i = 0; i < in.touchCount(); ++i) {
        EXPECT_EQ(in.touch(i).fingerId, i);
        EXPECT_EQ(in.touch(i).position, (Vec2{float(i), 0})) << "the first fingers down are read";
    }
    for (int frame = 0; frame < 3; ++frame) {
        for (int64_t id = 0; id < kFingers; ++id) in.fingerMove(id, {float(id), float(frame + 1)});
        in.sample();
        EXPECT_EQ(in.touchCount(), TouchInput::kMostTouches);
    }
    // Finger 0 stays down. Of the lifted ones only 1 to 9 were being read, and they are still
    // counted in this frame as they end.
    for (int64_t id = 1; id < kFingers; ++id) in.fingerUp(id, {0, 0});
    in.sample();
    EXPECT_EQ(in.touchCount(), TouchInput::kMostTouches) << "nine lifts reported, the dropped ones ignored";
    in.fingerDown(kFingers, {0, 0});
    in.sample();
    // The nine ended touches are gone, leaving finger 0 and the new one, which gets the lowest
    // free id, 1.
    ASSERT_EQ(in.touchCount(), 2) << "room again for a new finger";
    EXPECT_EQ(in.touch(1).fingerId, 1);
    EXPECT_EQ(log.lines(),
              (std::vector<std::string>{"input: 10 fingers on the screen, the most read: 1990 more dropped"}));
}

// The limit covers touches whose end has not been reported, even if the finger has already lifted.
// Ending touches no longer take up room for a new one, so touchCount can exceed kMostTouches for a
// frame and callers must not size a buffer by it.
TEST(InputTest, ATapThatIsStillBeingReportedHoldsItsPlace) {
    TouchInput in;
    for (int64_t id = 0; id < TouchInput::kMostTouches; ++id) {
        in.fingerDown(id, {0, 0});
        in.fingerUp(id, {0, 0});
    }
    in.fingerDown(99, {0, 0});  // ten taps are reported this frame and next: no room
    in.sample();
    EXPECT_EQ(in.touchCount(), TouchInput::kMostTouches);
    in.fingerDown(99, {0, 0});
    in.sample();
    ASSERT_EQ(in.touchCount(), TouchInput::kMostTouches + 1) << "the taps end as it begins";
    // The new finger shares id 0 with a tap that ends in this same frame, so a fingerId alone does
    // not identify a touch there.
    EXPECT_EQ(in.touch(TouchInput::kMostTouches).fingerId, 0);
}

}  // namespace
}  // namespace quiver
