// Frame time: the scaled step is clamped to the longest frame step, the real
// step is the port's step as it came.

#include "platform/core/time.h"

#include <gtest/gtest.h>

#include <limits>

namespace quiver {
namespace {

TEST(TimeTest, TheClampHoldsTheScaledStepAndRealTimeIsTheRawStep) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* what;
        float raw, scale;
        float real, unscaled, scaled;
    };
    const Case cases[] = {
        {"an ordinary frame", 0.02f, 1, 0.02f, 0.02f, 0.02f},
        {"a stall of a second, half speed", 1.0f, 0.5f, 1.0f, 1.0f / 3, 1.0f / 6},
        {"a stall while paused", 1.0f, 0, 1.0f, 1.0f / 3, 0},
        {"a step back in time is no time", -0.5f, 1, 0, 0, 0},
        {"a step that is not a number is no time", nan, 1, 0, 0, 0},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        FrameTime t;
        t.timeScale = c.scale;
        t.advance(c.raw);
        EXPECT_FLOAT_EQ(t.realDeltaTime, c.real);
        EXPECT_FLOAT_EQ(t.unscaledDeltaTime, c.unscaled);
        EXPECT_FLOAT_EQ(t.deltaTime, c.scaled);
        EXPECT_DOUBLE_EQ(t.time, double(c.scaled));
        EXPECT_DOUBLE_EQ(t.unscaledTime, double(c.unscaled));
    }
}

// A window port clamps a stall into a short step itself and says what it measured.
TEST(TimeTest, APortsMeasuredStepIsTheRealStepWhileItsClampedStepDrivesTheGame) {
    FrameTime t;
    t.advance(0.1f, 1.0f);
    EXPECT_FLOAT_EQ(t.realDeltaTime, 1.0f);
    EXPECT_FLOAT_EQ(t.unscaledDeltaTime, 0.1f);
    EXPECT_FLOAT_EQ(t.deltaTime, 0.1f);
}

}  // namespace
}  // namespace quiver
