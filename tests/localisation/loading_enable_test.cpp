// loadingEnable hides its object two seconds after its first frame.

#include "localisation/loading_enable.h"

#include <gtest/gtest.h>

#include "localisation/localisation_fixture.h"
#include "support/recorder.h"

namespace quiver {
namespace {

TEST(LoadingEnableTest, HidesItsObjectTwoSecondsAfterItsFirstFrameAndItStaysHidden) {
    registerGameComponents();
    test::loadSceneText(R"({"objects": [{"name": "Loading", "components": [{"type": "loadingEnable"}]}]})");
    auto loading = World::get().roots().back();
    test::runFrames(1, 0.25f);  // first frame at 0.25 s: due at 2.25 s
    test::runFrames(7, 0.25f);
    EXPECT_TRUE(loading->activeSelf());
    test::runFrames(1, 0.25f);
    EXPECT_FALSE(loading->activeSelf());
    test::runFrames(12, 0.25f);
    EXPECT_FALSE(loading->activeSelf());
}

}  // namespace
}  // namespace quiver
