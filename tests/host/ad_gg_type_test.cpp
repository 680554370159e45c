/*
 * Checks that ADGGType hides its own object when the bridge's host type is 0, and only then. The
 * first test steps frames with a bridge present and watches the object's active flag. The second
 * runs the component with no bridge and reads the failure from the log. The check comes a short
 * delay after activation, so the object is seen active before it is hidden.
 */
#include "host/ad_gg_type.h"

#include <gtest/gtest.h>

#include "host/bridge_fixture.h"
#include "platform/core/log.h"

namespace quiver {
namespace {

using gnhw = ADManager::gnhw;

TEST(ADGGTypeTest, HidesItsObjectShortlyAfterEachActivationWhenTheHostTypeIsZero) {
    struct Case {
        gnhw region;
        int hostAnswer;
        bool hides;
    };
    // The last case stays visible although the host answers 0, because outside the domestic region
    // the bridge sets its type to 3.
    for (auto c : {Case{gnhw::CN, 0, true}, Case{gnhw::CN, 2, false}, Case{gnhw::EN, 0, false}}) {
        SCOPED_TRACE("region " + std::to_string(int(c.region)) + ", host answers " + std::to_string(c.hostAnswer));
        ProcessState::reset();
        Ref<SceneObject> banner;
        test::BridgeFixture f(c.region, c.hostAnswer, false, [&](ADManager&) {
            banner = World::get().create("Banner");
            banner->addComponent<ADGGType>();
        });
        EXPECT_TRUE(banner->activeSelf());
        test::runFrames(1);  // 1/60 s: past the 0.01 s check, after the bridge read the host type
        EXPECT_EQ(banner->activeSelf(), !c.hides);
        // Each activation checks again.
        banner->setActive(true);
        EXPECT_TRUE(banner->activeSelf());
        test::runFrames(1);
        EXPECT_EQ(banner->activeSelf(), !c.hides);
    }
}

TEST(ADGGTypeTest, WithoutABridgeTheCheckFailsAndTheObjectStays) {
    auto banner = World::get().create("Banner");
    banner->addComponent<ADGGType>();
    LogCapture log;
    test::runFrames(1);
    EXPECT_TRUE(log.contains("ADManager._instance is not set"));
    EXPECT_TRUE(banner->activeSelf());
}

}  // namespace
}  // namespace quiver
