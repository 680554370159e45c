// The frame's lifecycle rules: moment order across a scene load, inactive and
// disabled components, errors in steps, deferred scene switches.

#include "platform/engine/engine.h"

#include <gtest/gtest.h>

#include "platform/core/log.h"
#include "platform/core/world.h"
#include "support/recorder.h"

namespace quiver {
namespace {

using test::journal;
using test::Recorder;
using test::runFrames;

// Returns the entries since the last call and empties the journal. The copy is needed: a reference
// would be emptied by the clear.
std::vector<std::string> takeJournal() {
    auto entries = journal();
    journal().clear();
    return entries;
}

Ref<Recorder> addRecorder(Ref<SceneObject> o, const std::string& label) { return o->addComponent<Recorder>(label); }

class EngineTest : public testing::Test {
protected:
    // The journal is shared by the whole process, so entries of an earlier test must go first.
    void SetUp() override { journal().clear(); }
};

TEST_F(EngineTest, SceneLoadRunsEveryOnLoadBeforeAnyFirstFrameAndThoseBeforeEveryFrame) {
    // A build list entry pairs a scene name with the function that creates its objects; its
    // position in the list is the build index.
    SceneList::get().setBuildList({{"two", [] {
                                        auto& w = World::get();
                                        auto a = w.create("a");
                                        addRecorder(a, "a");
                                        addRecorder(w.create("b", a), "b");
                                    }}});
    Engine::get().loadSceneNow(0);
    // The second frame shows that the first-frame steps are not repeated. Within a frame, each
    // phase goes through both components before the next phase starts.
    runFrames(2);
    EXPECT_EQ(takeJournal(),
              (std::vector<std::string>{"a.onLoad", "a.onEnable", "b.onLoad", "b.onEnable", "a.onFirstFrame",
                                        "b.onFirstFrame", "a.everyFrame", "b.everyFrame", "a.afterEveryFrame",
                                        "b.afterEveryFrame", "a.everyFrame", "b.everyFrame", "a.afterEveryFrame",
                                        "b.afterEveryFrame"}));
}

TEST_F(EngineTest, InactiveAtLoadGetsItsOnLoadWhenFirstActivated) {
    // Kept outside the builder because find skips inactive objects, so this handle is the only way
    // to reach the object later.
    Ref<SceneObject> sleeper;
    SceneList::get().setBuildList({{"s", [&] {
                                        sleeper = World::get().create("sleeper");
                                        // Must come before the component is added, so that it
                                        // starts out under an inactive object and its onLoad is
                                        // held back.
                                        sleeper->setActive(false);
                                        addRecorder(sleeper, "z");
                                    }}});
    Engine::get().loadSceneNow(0);
    runFrames(1);
    EXPECT_TRUE(takeJournal().empty());
    EXPECT_FALSE(World::get().find("sleeper")) << "searches skip inactive objects";

    sleeper->setActive(true);
    runFrames(1);
    // Switching off and on again gives onDisable and onEnable but no second onLoad.
    sleeper->setActive(false);
    sleeper->setActive(true);
    EXPECT_EQ(takeJournal(), (std::vector<std::string>{"z.onLoad", "z.onEnable", "z.onFirstFrame", "z.everyFrame",
                                                       "z.afterEveryFrame", "z.onDisable", "z.onEnable"}));
}

TEST_F(EngineTest, DisabledComponentLoadsButRunsNoFrameStepsUntilEnabled) {
    auto o = World::get().create("o");
    auto r = addRecorder(o, "r");
    r->setEnabled(false);
    takeJournal();  // onLoad and onEnable from the add
    runFrames(1);
    EXPECT_TRUE(takeJournal().empty());
    // The component has not had its first frame yet, as it was disabled before one ran. The
    // first-frame step is therefore still due and comes now.
    r->setEnabled(true);
    runFrames(1);
    EXPECT_EQ(takeJournal(),
              (std::vector<std::string>{"r.onEnable", "r.onFirstFrame", "r.everyFrame", "r.afterEveryFrame"}));
}

// A component under a parent that was inactive from the start: no steps, then its first frame once the parent is
// active, then none again while the parent is not.
TEST_F(EngineTest, AComponentFollowsItsParentsActivityFromItsFirstFrameOn) {
    auto parent = World::get().create("parent");
    // Made inactive before the child exists, so the child's component never sees an active
    // hierarchy until the parent is switched on.
    parent->setActive(false);
    addRecorder(World::get().create("child", parent), "c");
    runFrames(1);
    EXPECT_TRUE(takeJournal().empty());
    parent->setActive(true);
    runFrames(1);
    EXPECT_EQ(takeJournal(), (std::vector<std::string>{"c.onLoad", "c.onEnable", "c.onFirstFrame", "c.everyFrame",
                                                       "c.afterEveryFrame"}));
    parent->setActive(false);
    runFrames(1);
    EXPECT_EQ(takeJournal(), (std::vector<std::string>{"c.onDisable"}));
    parent->setActive(true);
    runFrames(1);
    // onLoad and onFirstFrame are missing here because they happened during the earlier activation
    // and are not repeated.
    EXPECT_EQ(takeJournal(), (std::vector<std::string>{"c.onEnable", "c.everyFrame", "c.afterEveryFrame"}));
}

class Thrower : public Behaviour<Thrower> {
public:
    void everyFrame() override { throw std::runtime_error("boom"); }
};

TEST_F(EngineTest, AnExceptionEndsOnlyThatStepAndIsLogged) {
    LogCapture log;
    // Created before the good object, so its exception comes first in the phase and would cut off
    // the other component if it ended the walk.
    World::get().create("bad")->addComponent<Thrower>();
    addRecorder(World::get().create("good"), "g");
    takeJournal();
    runFrames(1);
    EXPECT_TRUE(log.contains("ERROR: Thrower.everyFrame on 'bad': boom"));
    EXPECT_EQ(takeJournal(), (std::vector<std::string>{"g.onFirstFrame", "g.everyFrame", "g.afterEveryFrame"}));
}

TEST_F(EngineTest, SceneSwitchTakesEffectAtEndOfFrameAndKeepsKeptRoots) {
    SceneList::get().setBuildList({
        {"first",
         [] {
             auto& w = World::get();
             auto kept = w.create("kept");
             w.create("keptChild", kept);
             w.keepAcrossLoads(kept);
             w.create("plain");
         }},
        {"second", [] { World::get().create("fresh"); }},
    });
    auto& engine = Engine::get();
    engine.loadSceneNow(0);
    // These handles are taken before the switch, so their liveness afterwards shows what was
    // destroyed and what survived, without relying on a search by name.
    auto plain = World::get().find("plain");
    auto child = World::get().find("keptChild");

    // Only requests the switch. The active index stays 0 until the frame ends.
    SceneList::get().load(1);
    EXPECT_TRUE(plain) << "the switch waits for the end of the frame";
    EXPECT_EQ(SceneList::get().activeIndex(), 0);
    runFrames(1);
    EXPECT_FALSE(plain);
    EXPECT_TRUE(child) << "the hierarchy of a kept root comes along";
    // The second scene was built within that same frame call, right after the old objects went.
    EXPECT_TRUE(World::get().find("fresh"));
    EXPECT_EQ(SceneList::get().activeIndex(), 1);
}

TEST_F(EngineTest, LoadOfAnUnknownBuildIndexIsLoggedAndIgnored) {
    LogCapture log;
    SceneList::get().setBuildList({{"only", [] { World::get().create("x"); }}});
    Engine::get().loadSceneNow(0);
    // The list has a single entry, so 0 is the only valid index.
    SceneList::get().load(3);
    // Gives a deferred switch the chance to happen; the old scene must still be there afterwards.
    runFrames(1);
    EXPECT_TRUE(World::get().find("x"));
    EXPECT_TRUE(log.contains("build index 3 is not in the build list"));
}

TEST_F(EngineTest, TimeIsClampedAndScaled) {
    auto& t = Engine::get().time();
    t.timeScale = 0.5f;
    // Far longer than the longest step allowed. The clamp comes before the scale: scaling first
    // would give 5 s, still over the limit, and deltaTime would end at the full maximum instead of
    // half of it.
    Engine::get().frame(10.0f);
    EXPECT_FLOAT_EQ(t.unscaledDeltaTime, t.maximumDeltaTime);
    EXPECT_FLOAT_EQ(t.deltaTime, t.maximumDeltaTime * 0.5f);
    EXPECT_EQ(t.frameCount, 1u);
}

}  // namespace
}  // namespace quiver

namespace quiver {
namespace {

// Removes its own object at once while loading, as a second copy of a process-wide manager does.
class SelfRemover : public Behaviour<SelfRemover> {
public:
    // Runs while the engine is still in the middle of loading this component, so the engine must
    // not go on to use it once this returns.
    void onLoad() override { World::get().destroyImmediate(object()); }
    // Leaves a trace only if the engine enables the component after it destroyed itself; the
    // expected journal has no such entry.
    void onEnable() override { test::journal().push_back("SelfRemover.onEnable"); }
};

TEST_F(EngineTest, AComponentMayDestroyItsOwnObjectWhileLoading) {
    SceneList::get().setBuildList({{"s", [] {
                                        auto& w = World::get();
                                        auto o = w.create("doomed");
                                        o->addComponent<SelfRemover>();
                                        // The object is still alive here because onLoad waits
                                        // until the builder has finished during a scene load. Had
                                        // it already run, using this handle would throw.
                                        addRecorder(o, "sibling");
                                        addRecorder(w.create("other"), "other");
                                    }}});
    Engine::get().loadSceneNow(0);
    runFrames(1);
    EXPECT_FALSE(World::get().find("doomed"));
    // The sibling does not appear at all: its object was gone before its own onLoad was due. The
    // other object goes through its normal order.
    EXPECT_EQ(takeJournal(), (std::vector<std::string>{"other.onLoad", "other.onEnable", "other.onFirstFrame",
                                                       "other.everyFrame", "other.afterEveryFrame"}));
}

}  // namespace
}  // namespace quiver
