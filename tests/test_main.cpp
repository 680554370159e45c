// Every test starts from a fresh process state: class-wide instances, the
// world, time, settings and the random source are reset before each test.

#include <gtest/gtest.h>

#include "platform/core/process_state.h"

namespace {

class FreshProcess : public testing::EmptyTestEventListener {
    void OnTestStart(const testing::TestInfo&) override { quiver::ProcessState::reset(); }
    void OnTestEnd(const testing::TestInfo&) override { quiver::ProcessState::reset(); }
};

}  // namespace

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    testing::UnitTest::GetInstance()->listeners().Append(new FreshProcess);
    return RUN_ALL_TESTS();
}
