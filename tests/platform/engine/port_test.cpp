// The main loop: a frame per poll until the port stops it or the frame budget
// is spent, each with the port's step and what the port measured; and what the
// end of a run logs.

#include "platform/engine/port.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/core/world.h"

namespace quiver {
namespace {

class CountingPort : public Port {
public:
    explicit CountingPort(long frames) : left_(frames) {}
    bool pollEvents(TouchInput&) override { return left_-- > 0; }
    float frameStep() override { return 1.0f / 60.0f; }

private:
    long left_;
};

class NoSwarm : public Behaviour<NoSwarm> {
public:
    void everyFrame() override { throw std::runtime_error("no swarm"); }
};

TEST(RunMainLoopTest, TheEndOfARunLogsHowOftenAFailureRepeated) {
    World::get().create("obj")->addComponent<NoSwarm>();
    CountingPort port(5);
    LogCapture log;
    EXPECT_EQ(runMainLoop(port, 0), 5);
    ASSERT_FALSE(log.lines().empty());
    EXPECT_EQ(log.lines().back(), "ERROR: NoSwarm.everyFrame on 'obj': no swarm (repeated 4 more times)");
}

// Two frames: an ordinary one, then a one-second stall the port clamped to 0.1 s.
class StallingPort : public Port {
public:
    bool pollEvents(TouchInput&) override { return polls_++ < 2; }
    float frameStep() override { return polls_ == 1 ? 0.02f : 0.1f; }
    std::optional<float> measuredStep() const override {
        return polls_ == 1 ? std::nullopt : std::optional<float>(1.0f);
    }
    void present() override { realSteps.push_back(Time::realDeltaTime()); }

    std::vector<float> realSteps;

private:
    int polls_ = 0;
};

TEST(MainLoopTest, EachFrameTakesThePortsStepAndItsMeasuredWallClockStepUntilThePortStops) {
    StallingPort port;
    EXPECT_EQ(runMainLoop(port, 10), 2);
    EXPECT_EQ(port.realSteps, (std::vector<float>{0.02f, 1.0f}));
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 0.1f) << "the clamped step drives the game";
}

}  // namespace
}  // namespace quiver
