// A small level written as a scene file, played headless with scripted
// touches from the first touch to the level-complete panel.

#include <gtest/gtest.h>

#include "support/temp_dir.h"

#include <filesystem>
#include <fstream>

#include "game_components.h"
#include "platform/backend/headless/headless_port.h"
#include "platform/core/log.h"
#include "platform/scene_io/scene_file.h"
#include "support/run_fixture.h"

namespace quiver {
namespace {

namespace fs = std::filesystem;

// Strings starting with @ refer to objects or components by id, with a slash leading to a named
// child. The course is laid out along z in the order the swarm meets it: gate at 6, enemy at 12,
// gate at 18, finish at 26, final enemies at 40 and 41.5. finalEnemyCount must equal the number of
// FinalEnemies objects for the win to come with the last contact. The gates are 10 wide, so a
// runner kept between x -2 and 2 cannot pass beside them.
const char* kLevel = R"({"objects": [
  {"id": "record", "name": "GameManager", "components": [{"type": "GameManager",
      "arrowPrefab": {"prefab": "prefabs/arrow.json"}, "hitParticle": {"prefab": "prefabs/hit.json"},
      "TriggerCameras": ["@cam1", "@cam2"], "finalEnemyCount": 2}]},
  {"id": "cam1", "name": "RunCamera", "components": [{"type": "VirtualCamera", "priority": 30, "followOffset": [0, 3, -6]},
                                                     {"type": "LockCameraX"}]},
  {"id": "cam2", "name": "FinishCamera", "components": [{"type": "VirtualCamera", "priority": 20, "followOffset": [0, 4, -5]}]},
  {"name": "FightCamera", "components": [{"type": "VirtualCamera", "priority": 10, "followOffset": [0, 6, -4]}]},
  {"name": "Runner", "components": [{"type": "PlayerArrow", "minX": -2, "maxX": 2, "dragSpeed": 0.5}],
   "children": [
     {"id": "swarm", "name": "Swarm", "components": [
        {"type": "Adder", "arrows": ["@swarm/a0", "@swarm/a1", "@swarm/a2"]},
        {"type": "RigidBody", "isKinematic": true},
        {"type": "BoxCollider", "size": [1, 1, 1]},
        {"type": "Scaler", "scalingFactor": 1.4, "childScalingFactor": 1.2, "shrinkFactor": 0.8,
         "childShrinkingFactor": 0.9, "dragSpeed": 0.5, "minX": -1, "maxX": 1, "scaleText": "@scaleText"}],
      "children": [{"prefab": "prefabs/arrow.json", "name": "a0"}, {"prefab": "prefabs/arrow.json", "name": "a1"},
                   {"prefab": "prefabs/arrow.json", "name": "a2"}]}]},
  {"name": "CountLabel", "components": [{"type": "FollowArrows", "arrowCountText": "@countText"},
                                        {"type": "RichTextLabel", "id": "countText", "inWorld": true}]},
  {"name": "ScaleLabel", "components": [{"type": "RichTextLabel", "id": "scaleText"}]},
  {"id": "canvas", "name": "Canvas", "components": [{"type": "Canvas"},
      {"type": "CanvasManager", "levelCompletePanel": "@canvas/Complete", "levelFailPanel": "@canvas/Fail",
       "levelNumberText": "@canvas/Level", "colors": [[1, 0.4, 0.3]]}],
   "children": [{"name": "Level", "components": [{"type": "RichTextLabel"}]},
                {"name": "Complete", "active": false}, {"name": "Fail", "active": false}]},
  {"prefab": "prefabs/gate.json", "name": "Gate+5", "position": [0, 0, 6], "components": {"Thismany": {"thismanyarrow": 5, "add": true}}},
  {"prefab": "prefabs/enemy.json", "name": "Enemy", "tag": "Enemy", "position": [0, 0, 12]},
  {"prefab": "prefabs/gate.json", "name": "Gate x2", "position": [0, 0, 18], "components": {"Thismany": {"thismanyarrow": 2, "multiplication": true}}},
  {"name": "Finish", "tag": "Finish", "position": [0, 0, 26], "components": [{"type": "BoxCollider", "isTrigger": true, "size": [10, 2, 0.5]}]},
  {"prefab": "prefabs/enemy.json", "name": "Final1", "tag": "FinalEnemies", "position": [0, 0, 40]},
  {"prefab": "prefabs/enemy.json", "name": "Final2", "tag": "FinalEnemies", "position": [0, 0, 41.5]}
]})";

// One prefab serves the plain and the final enemies; the scene sets the tag and position. The
// marks sit deep in the skeleton, with x and y making Spine the third child of Hips, so keep the
// nesting and the order of children. All four marks start inactive, and a landing strike switches
// its own one on.
const char* kEnemy = R"({"root": {"name": "Enemy", "components": [
    {"type": "RigidBody"}, {"type": "BoxCollider", "isTrigger": true, "size": [3, 2, 2]},
    {"type": "Animator", "clips": [{"name": "Fall", "relative": true, "keys": [{"time": 0}, {"time": 0.4, "rotation": [-90, 0, 0]}]}]}],
  "children": [{"name": "Body", "components": [{"type": "SkinnedMeshRenderer", "mesh": "capsule", "sharedMaterials": [{"colors": {"_Color": [1, 1, 1]}}]}]}, {"name": "Rig", "children": [{"name": "Hips", "children": [{"name": "x"}, {"name": "y"},
      {"name": "Spine", "children": [{"name": "Chest", "children": [{"name": "Neck", "children": [{"name": "Marks",
        "children": [{"name": "m0", "active": false}, {"name": "m1", "active": false},
                     {"name": "m2", "active": false}, {"name": "m3", "active": false}]}]}]}]}]}]}]}})";

// Writes the level and its prefabs to disk for each test, so that loading goes through the real
// file reader rather than through objects built in code.
class LevelScenarioTest : public testing::Test {
protected:
    fs::path root = test::uniqueTempPath("quiver-level-scenario");
    void SetUp() override {
        // The component types must be registered before the scene loads, because the files name
        // them by strings such as Adder and Thismany.
        registerGameComponents();
        fs::remove_all(root);
        fs::create_directories(root / "prefabs");
        fs::create_directories(root / "scenes");
        // Each stream is a temporary that closes at the end of its statement, so the file is
        // complete on disk before anything reads it.
        std::ofstream(root / "prefabs/arrow.json")
            << R"({"root": {"name": "Arrow", "components": [{"type": "MeshRenderer", "mesh": "cone"}]}})";
        std::ofstream(root / "prefabs/hit.json")
            << R"({"root": {"name": "Hit", "components": [{"type": "ParticleEffect"}]}})";
        // The gate carries no amount or operation of its own; each placement in the scene fills in
        // the Thismany fields.
        std::ofstream(root / "prefabs/gate.json") << R"({"root": {"name": "Gate", "tag": "Boards", "components": [
            {"type": "Thismany"}, {"type": "BoxCollider", "isTrigger": true, "size": [10, 2, 0.5]}]}})";
        std::ofstream(root / "prefabs/enemy.json") << kEnemy;
        std::ofstream(root / "scenes/level.json") << kLevel;
        // The root comes before entryFor, which is given a path relative to it.
        SceneFiles::get().setContentRoot(root);
        // With a single entry in the build list, index 0 is this level.
        SceneList::get().setBuildList({SceneFiles::get().entryFor("scenes/level.json")});
    }
    // Removes the whole tree, whether or not the test passed.
    void TearDown() override { fs::remove_all(root); }
};

TEST_F(LevelScenarioTest, FromTheFirstTouchToTheLevelCompletePanel) {
    LogCapture log;
    // The scene is loaded within this call, so its objects can be looked up without running a
    // frame first.
    Engine::get().loadSceneNow(0);
    // If loading failed, the last log line is shown as the likely reason. An empty log is handled
    // separately, since back() needs at least one line.
    ASSERT_TRUE(World::get().find("Swarm")) << (log.lines().empty() ? "" : log.lines().back());
    // The instances are fetched after the load because the scene's own components provide them.
    auto adder = Adder::instance.get();
    auto record = GameManager::instance.get();
    auto canvas = CanvasManager::instance.get();

    HeadlessPort port;
    // The run starts with this touch, not with the load. The finger is never lifted.
    port.at(10, [](TouchInput& in) { in.fingerDown(1, {540, 600}); });
    port.at(20, [](TouchInput& in) { in.fingerMove(1, {560, 600}); });  // a little steering
    // The finger returns to its starting x, so the two drags are equal and opposite.
    port.at(40, [](TouchInput& in) { in.fingerMove(1, {540, 600}); });
    std::vector<size_t> counts;
    // The limit keeps a level that is never won from looping forever. At 8 units a second the last
    // enemy, at z 41.5, is about 5.2 seconds or 311 frames away, well inside 500.
    for (long frame = 0; frame < 500 && !canvas->levelCompletePanel->activeSelf(); ++frame) {
        // One frame per call, so that the swarm size can be sampled after each frame.
        runMainLoop(port, 1);
        // Only changes are recorded, so the list reads as the sequence of events, however many
        // frames lie between them.
        if (counts.empty() || counts.back() != adder->arrows.size()) counts.push_back(adder->arrows.size());
    }
    EXPECT_TRUE(canvas->levelCompletePanel->activeSelf());
    EXPECT_FALSE(canvas->levelFailPanel->activeSelf());
    // 3 + 5 is 8, the enemy takes 1 to leave 7, doubling gives 14, and each final enemy takes 3:
    // 11, then 8.
    EXPECT_EQ(counts, (std::vector<size_t>{3, 8, 7, 14, 11, 8})) << "gate +5, enemy, gate x2, two final enemies";
    EXPECT_TRUE(adder->isStopped);
    // Each final contact lowers the count of 2 by one; reaching zero brings up the panel.
    EXPECT_EQ(record->finalEnemyCount, 0);
    EXPECT_EQ(log.count("ISHit"), 1);
    // This line is logged when the swarm runs empty, so its absence confirms that no loss was
    // raised on the way.
    EXPECT_EQ(log.count("iscalledOnce"), 0);
    EXPECT_FALSE(PlayerArrow::instance.get()->enabled()) << "the runner stops at the win";
    // The label must already show the last count in the frame where the loop ends.
    EXPECT_EQ(World::get().find("CountLabel")->getComponent<RichTextLabel>()->text, "8");
    // A failing component step may only leave a line in the log, so any ERROR fails the test and
    // is printed.
    for (auto& line : log.lines()) EXPECT_EQ(line.find("ERROR"), std::string::npos) << line;
}

}  // namespace
}  // namespace quiver
