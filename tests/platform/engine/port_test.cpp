// The main loop: frames until the port stops it, and what the end of a run logs.

#include "platform/engine/port.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/core/log.h"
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

}  // namespace
}  // namespace quiver
