// The host services' scene-file table: a start-up scene's bridge and buttons
// as an author writes them.

#include <gtest/gtest.h>

#include "game_components.h"
#include "host/ad_manager.h"
#include "host/more_script.h"
#include "platform/core/instance.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/host/scripted_host.h"
#include "platform/scene_io/scene_file.h"
#include "platform/ui/button.h"
#include "support/recorder.h"

namespace quiver {
namespace {

// "@more" points at the object's id, not its name "More". The calssl value replaces the class that
// host calls are addressed to, and Image sits at Canvas/Image, where the bridge's logo belongs.
constexpr const char* kScene = R"({"objects": [
  {"name": "ADManager", "components": [{"type": "ADManager", "Locale_area": "CN", "calssl": "org.example.Host"}],
   "children": [{"name": "Canvas", "children": [{"name": "Image", "active": false}]}]},
  {"id": "more", "name": "More", "components": [
    {"type": "MoreScript"},
    {"type": "Button", "onClick": [{"target": "@more", "component": "MoreScript", "method": "clickMore"}]}]}
]})";

// Follows one click from scene text to host: the button's binding calls clickMore, which goes
// through the bridge and arrives as more() on the class named in the scene.
TEST(HostComponentsTest, ABridgeAndItsButtonLoadFromASceneFile) {
    registerGameComponents();
    auto& host = ScriptedHost::install();
    {
        World::Batch batch;
        SceneFiles::get().buildSceneText("startup.json", kScene);
    }
    auto& bridge = live(ADManager::_instance);
    EXPECT_TRUE(bridge.isGuoNei);
    EXPECT_EQ(bridge.calssl, "org.example.Host");
    auto button = World::get().find("More")->getComponent<Button>();
    ASSERT_TRUE(button);
    // Drops the calls made while loading, so the click must account for the only one left.
    host.clearCalls();
    button->click();
    EXPECT_EQ(host.calls(), std::vector<std::string>{"org.example.Host.more()"});
}

// The loader refuses the value instead of falling back to a region. Its single problem names the
// field by its path in the scene and lists the accepted names.
TEST(HostComponentsTest, ARegionOtherThanEnOrCnIsAnError) {
    registerGameComponents();
    try {
        SceneFiles::get()
            .buildSceneText("s.json", R"({"objects": [{"components": [{"type": "ADManager", "Locale_area": "JP"}]}]})");
        FAIL() << "loaded";
    } catch (const SceneLoadError& e) {
        ASSERT_EQ(e.problems.size(), 1u);
        EXPECT_NE(e.problems[0].find("/objects/0/components/0/Locale_area"), std::string::npos) << e.problems[0];
        EXPECT_NE(e.problems[0].find("EN|CN"), std::string::npos) << e.problems[0];
    }
}

}  // namespace
}  // namespace quiver
