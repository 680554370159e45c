// The count label follows the first arrow and shows the swarm's size.

#include "run/follow_arrows.h"

#include <gtest/gtest.h>

#include "support/run_fixture.h"

namespace quiver {
namespace {

using test::RunFixture;
using test::runFrames;

// EnemyKilling drops the front arrow, so the arrow standing at x 1 becomes entry 0 and the label
// must change its target as well as its text.
TEST(FollowArrowsTest, ShowsTheCountAtTheFirstArrowAndMovesOnAfterAFrontRemoval) {
    RunFixture level(3);
    auto& label = *level.label;
    EXPECT_EQ(label.arrowCountText->text, "3");
    EXPECT_EQ(label.offset, (Vec3{0, 0.36f, -0.81f}));
    // The label stands at the arrow's position plus the offset, spelled out per axis because the
    // comparison is exact.
    EXPECT_EQ(label.transform().position(), (Vec3{0 + 0.0f, 0 + 0.36f, 0 - 0.81f}));

    level.adder->EnemyKilling();
    runFrames(1);
    EXPECT_EQ(label.arrowCountText->text, "2");
    EXPECT_EQ(label.target, level.adder->arrows[0]);
    EXPECT_EQ(label.transform().position(), (Vec3{1 + 0.0f, 0 + 0.36f, 0 - 0.81f})) << "a1 stands at x 1";
}

// With no entry 0 to follow, the label keeps its last place while the text still updates.
TEST(FollowArrowsTest, AnEmptySwarmShowsZeroAndTheLabelStays) {
    RunFixture level(1);
    Vec3 before = level.label->transform().position();
    level.adder->EnemyKilling();
    runFrames(1);
    EXPECT_EQ(level.label->arrowCountText->text, "0");
    EXPECT_EQ(level.label->transform().position(), before);
}

TEST(FollowArrowsTest, TheEditorOffsetIsReplacedOnTheFirstFrame) {
    // Passing false leaves the first frame unrun, so the offset can be overwritten before the
    // label first steps.
    RunFixture level(1, false);
    level.label->offset = {5, 5, 5};
    runFrames(1);
    EXPECT_EQ(level.label->offset, (Vec3{0, 0.36f, -0.81f}));
}

}  // namespace
}  // namespace quiver
