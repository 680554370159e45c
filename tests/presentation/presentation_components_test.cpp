// The presentation's scene-file table: a start-up scene and a level written
// by hand, with the gradient records, the progress bar, the enemy tint and
// the next and retry buttons bound by name.

#include <gtest/gtest.h>

#include "game_components.h"
#include "platform/core/instance.h"
#include "platform/core/log.h"
#include "platform/core/settings.h"
#include "platform/core/world.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/skinned_mesh_renderer.h"
#include "platform/scene_io/scene_file.h"
#include "platform/ui/button.h"
#include "presentation/canvas_manager.h"
#include "presentation/slider_script.h"
#include "support/recorder.h"

namespace quiver {
namespace {

// The start-up scene holds a LevelLoader and nothing else, so reaching scene 1 is that component's
// work.
const char* kStartup = R"({"objects": [{"name": "Loader", "components": [{"type": "LevelLoader"}]}]})";

// References are an object's id, then a path of child names: "@canvas/Bar/Fill" is the Fill under
// Bar under the object with id canvas. The numbers are picked for the checks below: platform A
// stands at z 0, B at z 40 and the runner at z 10. The tint list has a single colour, so the
// enemy's expected colour is certain.
const char* kLevel = R"({"objects": [
  {"name": "GameManager", "components": [{"type": "GameManager", "finalEnemyCount": 1, "TriggerCameras": ["@cam1", "@cam2"]}]},
  {"id": "cam1", "name": "RunCamera", "components": [{"type": "VirtualCamera"}]},
  {"id": "cam2", "name": "FinishCamera", "components": [{"type": "VirtualCamera"}]},
  {"id": "swarm", "name": "Swarm", "components": [{"type": "Adder", "arrows": ["@swarm/a0"]}], "children": [{"name": "a0"}]},
  {"name": "Background", "components": [
     {"type": "MeshRenderer", "mesh": "plane", "sharedMaterials": [{"shader": "Gradient"}]},
     {"type": "BackgroundManager", "gradients": [{"topColor": [1, 0.5, 0], "botColor": [0.2, 0, 0.4, 0.5]}]}]},
  {"id": "track", "name": "Track", "children": [{"name": "A"}, {"name": "B", "position": [0, 0, 40]}]},
  {"id": "runner", "name": "Runner", "position": [0, 0, 10]},
  {"name": "Enemy", "tag": "Enemy", "children": [{"name": "Body", "components": [
     {"type": "SkinnedMeshRenderer", "mesh": "capsule", "sharedMaterials": [{"colors": {"_Color": [1, 1, 1]}}]}]}]},
  {"id": "canvas", "name": "Canvas", "components": [{"type": "Canvas"},
     {"type": "CanvasManager", "levelCompletePanel": "@canvas/Complete", "levelFailPanel": "@canvas/Fail",
      "levelNumberText": "@canvas/Level", "colors": [[0, 1, 0]]},
     {"type": "SliderScript", "mainSlider": "@canvas/Bar", "PlatformA": "@track/A", "PlatformB": "@track/B",
      "Player": "@runner", "filler": "@canvas/Bar/Fill"}],
   "children": [
     {"name": "Level", "components": [{"type": "RichTextLabel"}]},
     {"name": "Complete", "active": false}, {"name": "Fail", "active": false},
     {"name": "Bar", "components": [{"type": "Slider"}], "children": [{"name": "Fill", "components": [{"type": "Image"}]}]},
     {"name": "Next", "components": [{"type": "Button",
        "onClick": [{"target": "@canvas", "component": "CanvasManager", "method": "NextButtonPress"}]}]},
     {"name": "Retry", "components": [{"type": "Button",
        "onClick": [{"target": "@canvas", "component": "CanvasManager", "method": "RetryButton"}]}]}]}
]})";

// The name must be that of a child of the Canvas which carries a Button, as Next and Retry do.
Ref<Button> button(const char* name) { return World::get().find("Canvas")->findChild(name)->getComponent<Button>(); }

TEST(PresentationComponentsTest, AHandWrittenLevelPlaysItsPresentation) {
    // The scene text names its component types as strings, so the game's types are registered
    // before any scene is built.
    registerGameComponents();
    LogCapture log;
    // The position in this list is the scene index: 0 is the start-up scene and 1 the level. The
    // builders run when a scene loads, so each reload builds the level afresh from the text.
    SceneList::get().setBuildList({{"startup", [] { SceneFiles::get().buildSceneText("startup.json", kStartup); }},
                                   {"level", [] { SceneFiles::get().buildSceneText("level.json", kLevel); }}});
    Engine::get().loadSceneNow(0);
    test::runFrames(2);
    // Everything below looks up objects of the level, so the test stops here if it was not reached
    // and prints the last log line as a clue.
    ASSERT_EQ(SceneList::get().activeIndex(), 1) << (log.lines().empty() ? "" : log.lines().back());

    // A colour given with three numbers gets alpha 1, while the fourth number of botColor is kept
    // as its alpha of 0.5. The record's botColor is expected in the material's _ColorMid.
    auto sky = World::get().find("Background")->getComponent<MeshRenderer>()->drawnMaterial(0);
    EXPECT_EQ(sky->getColor("_ColorTop"), (Color{1, 0.5f, 0, 1}));
    EXPECT_EQ(sky->getColor("_ColorMid"), (Color{0.2f, 0, 0.4f, 0.5f}));
    // The runner is 10 along a track of 40, a quarter of the way: 25 on the slider's scale and
    // 0.25 of the fill.
    auto bar = World::get().find("Canvas")->getComponent<SliderScript>();
    EXPECT_FLOAT_EQ(bar->mainSlider->value(), 25);
    EXPECT_FLOAT_EQ(bar->filler->fillAmount(), 0.25f);
    // The renderer sits on the enemy's child, and its material starts white, so green can only
    // come from the tint.
    auto body = World::get().find("Enemy")->child(0)->getComponent<SkinnedMeshRenderer>();
    EXPECT_EQ(body->drawnMaterial(0)->getColor("_Color"), (Color{0, 1, 0, 1}));

    button("Next")->click();
    test::runFrames(3);  // through the start-up scene, which the only level's next press draws
    EXPECT_EQ(SceneList::get().activeIndex(), 1);
    EXPECT_EQ(live(CanvasManager::instance).levelNumberText->text, "- 2");
    button("Retry")->click();
    test::runFrames(1);
    // Three loads of the level: from start-up, after Next and after Retry. The retry therefore
    // really reloaded the scene and did not just keep it.
    EXPECT_EQ(log.count("scene 1 loading: level"), 3);
    // The fallback of 1 differs from the expected 2, so a number that was never saved fails the
    // check.
    EXPECT_EQ(Settings::get().getInt("level", 1), 2);
    EXPECT_EQ(live(CanvasManager::instance).levelNumberText->text, "- 2");
    // The capture was in place before the first load, so an error logged during any of the loads
    // or button presses fails the test.
    for (auto& line : log.lines()) EXPECT_EQ(line.find("ERROR"), std::string::npos) << line;
}

}  // namespace
}  // namespace quiver
