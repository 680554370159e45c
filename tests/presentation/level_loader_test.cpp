// Level progression across a build: the start-up scene's forwarding and the
// canvas's next and retry buttons, played through whole courses of presses.

#include "presentation/level_loader.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "platform/core/instance.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/settings.h"
#include "platform/core/world.h"
#include "presentation/canvas_manager.h"
#include "run/game_manager.h"
#include "support/recorder.h"

namespace quiver {
namespace {

// Scene 0 forwards; every other scene is a level with its run record and a labelled canvas.
std::vector<SceneEntry> buildOf(int scenes) {
    // An entry holds a function that builds its scene each time it is loaded, and its place in the
    // list is its build index. buildOf(1) therefore gives the start-up scene and no level at all.
    std::vector<SceneEntry> entries{{"startup", [] { World::get().create("Startup")->addComponent<LevelLoader>(); }}};
    for (int i = 1; i < scenes; ++i)
        entries.push_back({"level" + std::to_string(i), [] {
                               auto& w = World::get();
                               w.create("GameManager")->addComponent<GameManager>();
                               auto canvas = w.create("Canvas");
                               auto label = w.create("Level", canvas)->addComponent<RichTextLabel>();
                               // The label is made first and handed over as soon as the canvas
                               // component exists, so it is in place when the level's first frame
                               // writes the number.
                               canvas->addComponent<CanvasManager>()->levelNumberText = label;
                           }});
    return entries;
}

enum class Press { Launch, Next, Retry };

// One press and the state expected after it. `level` is the progress counter, which can run past
// the number of scenes, so it is checked apart from the scene that is active.
struct Step {
    Press press;
    int scene;  // active build index once the start-up scene has forwarded
    int level;
    int levelnumber;
};

struct Course {
    const char* name;
    int scenes;
    int stored;  // "level" and "levelnumber" before launch; 0 when absent
    std::vector<Step> steps;
};

// Seed 48 draws 2, 2, 0, 1 from [0, 4): a repeat of the scene being played,
// then the start-up scene, which forwards to the last one.
constexpr uint64_t kSeed = 48;

// Pins the generator's sequence. If it ever changes, this test fails and points to the cause,
// where the courses below would merely report wrong scenes.
TEST(LevelLoaderTest, TheDrawsTheCoursesRelyOn) {
    Random::seed(kSeed);
    std::vector<int> draws;
    for (int i = 0; i < 4; ++i) draws.push_back(Random::range(0, 4));
    EXPECT_EQ(draws, (std::vector<int>{2, 2, 0, 1}));
}

TEST(LevelLoaderTest, CoursesOfPlay) {
    // In the first course scenes 1 to 4 come in order, then the draws take over: 2 gives scene 2,
    // the next 2 repeats it, 0 gives the start-up scene, which forwards level 7 to the last scene,
    // 4, and 1 gives scene 1. The retry in between uses up no draw and leaves both counters alone.
    const Course courses[] = {
        {"five scenes from a fresh install into the random phase",
         5,
         0,
         {{Press::Launch, 1, 1, 1},
          {Press::Next, 2, 2, 2},
          {Press::Next, 3, 3, 3},
          {Press::Next, 4, 4, 4},
          {Press::Next, 2, 5, 5},
          {Press::Retry, 2, 5, 5},
          {Press::Next, 2, 6, 6},
          {Press::Next, 4, 7, 7},
          {Press::Next, 1, 8, 8}}},
        {"a retry in the ordered phase",
         5,
         0,
         {{Press::Launch, 1, 1, 1}, {Press::Retry, 1, 1, 1}, {Press::Next, 2, 2, 2}, {Press::Retry, 2, 2, 2}}},
        {"a single level scene",
         2,
         0,
         {{Press::Launch, 1, 1, 1}, {Press::Next, 1, 2, 2}, {Press::Next, 1, 3, 3}, {Press::Retry, 1, 3, 3}}},
        {"a later launch past the last scene resumes on it",
         5,
         9,
         {{Press::Launch, 4, 9, 9}, {Press::Next, 2, 10, 10}}},
    };
    for (const auto& course : courses) {
        SCOPED_TRACE(course.name);
        // Settings from the course before would otherwise carry over as saved progress, and the
        // seed has to follow the reset so that the draws begin at the first one.
        ProcessState::reset();
        Random::seed(kSeed);
        // With nothing stored the keys stay absent, which is what a fresh install looks like;
        // writing a 0 would be a different case, a saved level that needs mending.
        if (course.stored) {
            Settings::get().setInt("level", course.stored);
            Settings::get().setInt("levelnumber", course.stored);
        }
        SceneList::get().setBuildList(buildOf(course.scenes));
        for (size_t i = 0; i < course.steps.size(); ++i) {
            const Step& step = course.steps[i];
            SCOPED_TRACE("step " + std::to_string(i));
            if (step.press == Press::Launch) Engine::get().loadSceneNow(0);
            // The canvas is looked up anew for each press, because the load caused by the press
            // before has replaced it.
            if (step.press == Press::Next) live(CanvasManager::instance).NextButtonPress();
            if (step.press == Press::Retry) live(CanvasManager::instance).RetryButton();
            test::runFrames(3);  // the switch, the start-up scene's forwarding, the level's first frame
            EXPECT_EQ(SceneList::get().activeIndex(), step.scene);
            EXPECT_EQ(Settings::get().getInt("level", 1), step.level);
            EXPECT_EQ(Settings::get().getInt("levelnumber", 1), step.levelnumber);
            // The counters were written before the new scene loaded.
            EXPECT_EQ(live(CanvasManager::instance).levelNumberText->text, "- " + std::to_string(step.levelnumber));
        }
    }
}

TEST(LevelLoaderTest, ABuildWithoutLevelScenesStaysOnTheStartUpScene) {
    // The capture starts before the load, so the line for scene 0 is among those counted.
    LogCapture log;
    SceneList::get().setBuildList(buildOf(1));
    Engine::get().loadSceneNow(0);
    test::runFrames(3);
    EXPECT_EQ(SceneList::get().activeIndex(), 0);
    // A count of one shows that the start-up scene did not load itself again for want of a level
    // to go to.
    EXPECT_EQ(log.count("scene 0 loading: startup"), 1);
    EXPECT_EQ(log.count("ERROR: LevelLoader: the build has no level scene after the start-up scene"), 1);
}

TEST(LevelLoaderTest, ASavedLevelOutsideTheBuildIsMendedAndTheMendIsSaved) {
    constexpr int kMost = std::numeric_limits<int>::max();
    struct Case {
        int level, levelnumber;
        int launchScene, launchLevel;  // after launch
        int nextLevel, nextNumber;     // after one press of next
        bool mended;
    };
    // Zero and the negative levels are mended to 1, while the number shown to the player keeps its
    // 7; one press of next then gives 2 and 8. The largest int is past the last scene but valid,
    // so it is not mended and opens scene 4.
    const Case cases[] = {
        {0, 7, 1, 1, 2, 8, true},
        {-1, 7, 1, 1, 2, 8, true},
        {std::numeric_limits<int>::min(), 7, 1, 1, 2, 8, true},
        {kMost, kMost, 4, kMost, kMost, kMost, false},  // past the last scene: the counters stay at the most
    };
    // Adding one to the largest int would overflow, which is undefined for a signed type, so next
    // must leave both counters where they are.
    for (auto& c : cases) {
        SCOPED_TRACE(c.level);
        ProcessState::reset();
        Settings::get().setInts({{"level", c.level}, {"levelnumber", c.levelnumber}});
        SceneList::get().setBuildList(buildOf(5));
        LogCapture log;
        Engine::get().loadSceneNow(0);
        // Twice the frames that a launch needs, so a start-up scene that forwarded again would be
        // caught by the count below.
        test::runFrames(6);
        EXPECT_EQ(SceneList::get().activeIndex(), c.launchScene);
        EXPECT_EQ(log.count("scene 0 loading: startup"), 1) << "the start-up scene forwards once";
        EXPECT_EQ(Settings::get().getInt("level"), c.launchLevel);
        int mends = 0;
        // The comparison gives a bool that adds 0 or 1, so this counts the matching lines.
        for (auto& line : log.lines()) mends += line.find("is not a level of the build") != std::string::npos;
        EXPECT_EQ(mends, c.mended ? 1 : 0);
        // Next has to build on the mended level, not on the bad one that was saved: from 0, -1 or
        // the smallest int it reaches 2.
        live(CanvasManager::instance).NextButtonPress();
        test::runFrames(3);
        EXPECT_EQ(Settings::get().getInt("level"), c.nextLevel);
        EXPECT_EQ(Settings::get().getInt("levelnumber"), c.nextNumber);
    }
}

}  // namespace
}  // namespace quiver
