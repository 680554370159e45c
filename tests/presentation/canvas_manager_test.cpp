#include "presentation/canvas_manager.h"

#include <gtest/gtest.h>

#include "platform/core/settings.h"
#include "support/run_fixture.h"

namespace quiver {
namespace {

TEST(CanvasManagerTest, TheLevelLabelShowsTheStoredLevelNumber) {
    for (auto [stored, shown] : {std::pair<int, const char*>{0, "- 1"}, {7, "- 7"}}) {
        ProcessState::reset();
        if (stored) Settings::get().setInt("levelnumber", stored);
        test::RunFixture level(1);
        EXPECT_EQ(level.canvas->levelNumberText->text, shown);
        EXPECT_EQ(CanvasManager::instance.get(), level.canvas);
    }
}

}  // namespace
}  // namespace quiver
