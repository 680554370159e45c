// The pixel ratio's cap by the frames' intervals: how far a miss steps it
// down, what a window is, and what is left out of one.

#include "platform/render/frame_pacing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>

namespace quiver {
namespace {

constexpr double kPeriod = 1000.0 / 60.0;  // a 60 Hz display's

// Feeds `frames` intervals of `intervalMs` at `ratio`; the first cap asked for, if any.
std::optional<double> feed(FramePacer& pacer, int frames, double intervalMs, double ratio) {
    for (int i = 0; i < frames; ++i)
        if (auto cap = pacer.frame(intervalMs, ratio)) return cap;
    return std::nullopt;
}

TEST(FramePacerCap, StepsFurtherTheFartherTheMedianMisses) {
    struct Case {
        double ratio, medianMs, cap;
    } cases[] = {
        {2, 2 * kPeriod, 1.5},    // 30 fps: just over the budget is possible, one rung
        {2, 3 * kPeriod, 1},      // 20 fps: twice the budget at least, 1.5 cannot afford it
        {2, 4 * kPeriod, 1},      // three times: 2 / sqrt(3) = 1.15
        {2, 6 * kPeriod, 0.75},   // five times
        {1.5, 2 * kPeriod, 1},    // from a lower rung likewise
        {1, 10 * kPeriod, 0.75},  // never below the lowest rung
        {3, 2 * kPeriod, 1.5},    // a device above the ladder comes to its top
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(FramePacer::cappedRatio(c.ratio, c.medianMs), c.cap)
            << "at " << c.ratio << " with a median of " << c.medianMs << " ms";
}

TEST(FramePacerWindow, CapsOnlyAfterAWholeWindowThatMissed) {
    FramePacer pacer;
    // The budget met, give or take a display's jitter: no cap, however long.
    EXPECT_EQ(feed(pacer, 1000, kPeriod * 1.04, 2), std::nullopt);
    // Just over the budget: the window ends once kWindowMs of frames were measured.
    struct Case {
        double intervalMs, cap;
    } cases[] = {{20, 1.5}, {51, 1}};
    for (const Case& c : cases) {
        FramePacer missing;
        int window = std::max(FramePacer::kMinWindowFrames, int(std::ceil(FramePacer::kWindowMs / c.intervalMs)));
        EXPECT_EQ(feed(missing, FramePacer::kSettleFrames + window - 1, c.intervalMs, 2), std::nullopt) << c.intervalMs;
        EXPECT_EQ(missing.frame(c.intervalMs, 2), c.cap) << c.intervalMs;
        EXPECT_DOUBLE_EQ(missing.lastMedianMs(), c.intervalMs);
    }
}

TEST(FramePacerWindow, ASlowPageIsJudgedOnItsFewestFrames) {
    FramePacer pacer;
    // At 6 fps kWindowMs passes after 9 frames: the window waits for kMinWindowFrames.
    double slowMs = 10 * kPeriod;
    EXPECT_EQ(feed(pacer, FramePacer::kSettleFrames + FramePacer::kMinWindowFrames - 1, slowMs, 2), std::nullopt);
    EXPECT_EQ(pacer.frame(slowMs, 2), 0.75);
}

TEST(FramePacerWindow, FramesRightAfterARestartAreNotMeasured) {
    FramePacer pacer;
    feed(pacer, 40, kPeriod, 2);
    pacer.restart();
    // A resize's slow frames, then frames on budget: the window sees only the latter.
    EXPECT_EQ(feed(pacer, FramePacer::kSettleFrames, 500, 2), std::nullopt);
    EXPECT_EQ(feed(pacer, 120, kPeriod, 2), std::nullopt);
    EXPECT_DOUBLE_EQ(pacer.lastMedianMs(), kPeriod);
}

TEST(FramePacerWindow, AtTheLowestRungNothingMoreIsAsked) {
    FramePacer pacer;
    double drawn = 293.0 / 390.0;  // 0.75 of a 390 px wide canvas, rounded to whole pixels
    EXPECT_EQ(feed(pacer, 1000, 4 * kPeriod, drawn), std::nullopt);
}

}  // namespace
}  // namespace quiver
