// Object storage: liveness of handles, destroy timing, copies with remapped
// references, searches and hierarchy; the log of failing every-frame steps.

#include "platform/core/world.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

#include "platform/core/log.h"
#include "platform/core/process_state.h"
#include "platform/engine/engine.h"
#include "support/recorder.h"

namespace quiver {
namespace {

using test::runFrames;

TEST(WorldTest, EndOfFrameDestroyKeepsTheObjectAliveUntilTheFrameEnds) {
    auto& w = World::get();
    auto o = w.create("o");
    auto c = w.create("child", o);
    w.destroy(o);
    EXPECT_TRUE(o) << "still alive within the frame";
    // A destroy without a delay is carried out at the end of the running frame, so one frame is
    // enough.
    runFrames(1);
    EXPECT_FALSE(o);
    EXPECT_FALSE(c) << "children go with their parent";
    EXPECT_THROW((void)o->name, DeadReferenceError);
}

TEST(WorldTest, ImmediateDestroyKillsHandlesAtOnceWithAClearError) {
    auto& w = World::get();
    auto o = w.create("gone");
    auto comp = o->addComponent<test::Recorder>("r");
    w.destroyImmediate(o);
    EXPECT_FALSE(o);
    EXPECT_FALSE(comp);
    // get() reports a dead handle as null, whereas the arrow operator throws.
    EXPECT_EQ(o.get(), nullptr);
    try {
        o->setActive(true);
        FAIL() << "expected DeadReferenceError";
    } catch (const DeadReferenceError& e) {
        EXPECT_STREQ(e.what(), "use of a destroyed SceneObject 'gone'");
    }
    // A handle that was never set fails with the same error type as a dead one.
    EXPECT_THROW(Ref<SceneObject>()->name, DeadReferenceError);
}

TEST(WorldTest, ASlotReusedByANewObjectDoesNotReviveAnOldHandle) {
    auto& w = World::get();
    auto old = w.create("old");
    w.destroyImmediate(old);
    auto fresh = w.create("fresh");
    // Makes sure the slot really was reused, or the checks below would prove nothing. With equal
    // indices, something other than the index must tell the old handle from the new one.
    EXPECT_EQ(old.handle().index, fresh.handle().index);
    EXPECT_FALSE(old);
    EXPECT_TRUE(fresh);
}

// The message of a dead handle names what it pointed at, whoever lives in its slot since.
TEST(WorldTest, ADeadHandleKeepsNamingItsOwnObjectWhileItsSlotIsReused) {
    auto& w = World::get();
    // Touches the object through the handle and returns the error text, or "alive" when nothing is
    // thrown.
    auto message = [](const Ref<SceneObject>& ref) {
        try {
            (void)ref->name;
        } catch (const DeadReferenceError& e) {
            return std::string(e.what());
        }
        return std::string("alive");
    };
    auto old = w.create("old");
    w.destroyImmediate(old);
    auto fresh = w.create("fresh");
    ASSERT_EQ(old.handle().index, fresh.handle().index);
    EXPECT_EQ(message(old), "use of a destroyed SceneObject 'old'");
    // The slot remembers the name of its latest destroyed object, so from here on 'fresh' takes
    // the place of 'old', and the older handle's message falls back to the type alone.
    w.destroyImmediate(fresh);
    EXPECT_EQ(message(fresh), "use of a destroyed SceneObject 'fresh'");
    EXPECT_EQ(message(old), "use of a destroyed SceneObject") << "the slot has named a later object since";
}

TEST(WorldTest, DelayedDestroyWaitsScaledTime) {
    auto o = World::get().create("o");
    World::get().destroy(o, 0.5f);
    // 29 frames make about 0.483 s and 31 make about 0.517 s. Frame 30 falls on the limit itself,
    // where rounding would decide, so it is not checked.
    runFrames(29);
    EXPECT_TRUE(o);
    runFrames(2);
    EXPECT_FALSE(o);
}

// Destroys the next object in the scene, and creates one, during its every-frame step.
class Vandal : public Behaviour<Vandal> {
public:
    Ref<SceneObject> victim;
    void everyFrame() override {
        // The check matters from the second frame on, when the handle is already dead. The
        // immediate destroy takes the object out while the engine is still walking the components.
        if (victim) World::get().destroyImmediate(victim);
        // Adds to the same set of components that is being walked.
        World::get().create("spawned")->addComponent<test::Recorder>("spawned");
    }
};

TEST(WorldTest, DestroyAndCreateDuringAPhaseNeverBreakTheWalk) {
    test::journal().clear();
    auto& w = World::get();
    // Created first, so its step runs before those of the other two and the victim is gone before
    // its own turn.
    auto vandal = w.create("vandal")->addComponent<Vandal>();
    auto victim = w.create("victim");
    victim->addComponent<test::Recorder>("victim");
    vandal->victim = victim;
    auto after = w.create("after");
    after->addComponent<test::Recorder>("after");
    // Drops the entries that adding the components produced, leaving only those of the frame.
    test::journal().clear();
    runFrames(1);
    // The victim still gets its first-frame step, since that phase finishes before the every-frame
    // phase starts, but no every-frame step. The spawned component loads and is enabled at once,
    // without a frame step yet.
    std::vector<std::string> expected{"victim.onFirstFrame",  "after.onFirstFrame", "victim.onDisable",
                                      "spawned.onLoad",       "spawned.onEnable",   "after.everyFrame",
                                      "after.afterEveryFrame"};
    EXPECT_EQ(test::journal(), expected) << "the spawned component waits for the next frame";
}

// Holds one reference of each kind a copy has to deal with: to an object inside the copied tree,
// to one outside it, to a component, and a list mixing both, plus a plain value.
class Holder : public Behaviour<Holder> {
public:
    Ref<SceneObject> inside;
    Ref<SceneObject> outside;
    Ref<Holder> sibling;
    std::vector<Ref<SceneObject>> list;
    int value = 0;
};

TEST(WorldTest, CopyRemapsReferencesIntoTheCopyAndKeepsOthers) {
    auto& w = World::get();
    auto outside = w.create("outside");
    auto tmpl = w.createTemplate("arrow");
    // Parented to the template, so it belongs to the tree that is copied.
    auto tip = w.create("tip", tmpl);
    auto root = tmpl->addComponent<Holder>();
    auto tipHolder = tip->addComponent<Holder>();
    root->inside = tip;
    root->outside = outside;
    root->sibling = tipHolder;
    root->list = {tip, outside};
    root->value = 7;
    tmpl->transform().setLocalScale({2, 2, 2});

    // The given position and rotation replace the template root's own; its scale of 2 carries
    // over.
    auto copy = w.instantiate(tmpl, Vec3{1, 2, 3}, Quat::identity());
    auto copied = copy->getComponent<Holder>();
    auto copiedTip = copy->findChild("tip");
    ASSERT_TRUE(copied);
    ASSERT_TRUE(copiedTip);
    EXPECT_EQ(copied->inside, copiedTip);
    EXPECT_EQ(copied->outside, outside);
    EXPECT_EQ(copied->sibling, copiedTip->getComponent<Holder>());
    // List elements are remapped one by one and keep their order: the tip becomes the copied tip,
    // the outside object stays the same.
    EXPECT_EQ(copied->list, (std::vector<Ref<SceneObject>>{copiedTip, outside}));
    EXPECT_EQ(copied->value, 7);
    EXPECT_EQ(copy->transform().position(), (Vec3{1, 2, 3}));
    EXPECT_EQ(copy->transform().localScale(), (Vec3{2, 2, 2}));
    EXPECT_FALSE(copy->isTemplate());
    EXPECT_TRUE(tmpl->isTemplate());
    EXPECT_EQ(w.find("arrow"), copy) << "the copy is found, never the template";
}

TEST(WorldTest, TemplatesAreNeverFoundNorCalled) {
    test::journal().clear();
    auto tmpl = World::get().createTemplate("t");
    tmpl->tag = "Enemy";
    tmpl->addComponent<test::Recorder>("t");
    runFrames(1);
    // Not even onLoad was called when the component was added to the template.
    EXPECT_TRUE(test::journal().empty());
    EXPECT_FALSE(World::get().findWithTag("Enemy"));
}

TEST(WorldTest, TagSearchReturnsActiveObjectsInCreationOrder) {
    auto& w = World::get();
    auto a = w.create("a");
    auto b = w.create("b");
    auto c = w.create("c", a);
    auto d = w.create("d");
    // Loops over copies of the handles, which still point at the same objects.
    for (auto& o : {a, b, c, d}) o->tag = "Enemy";
    b->setActive(false);
    EXPECT_EQ(w.findAllWithTag("Enemy"), (std::vector<Ref<SceneObject>>{a, c, d}));
    // Also hides c, whose own active flag is untouched, because its parent is now inactive. That
    // leaves d.
    a->setActive(false);
    EXPECT_EQ(w.findAllWithTag("Enemy"), (std::vector<Ref<SceneObject>>{d}));
    EXPECT_EQ(w.findWithTag("enemy"), Ref<SceneObject>()) << "tags match exactly";
}

TEST(WorldTest, ChildrenByIndexNameAndPath) {
    auto& w = World::get();
    auto root = w.create("root");
    auto first = w.create("first", root);
    auto second = w.create("second", root);
    auto deep = w.create("deep", second);
    deep->setActive(false);
    EXPECT_EQ(root->child(1), second);
    // An index past the last child gives an empty handle instead of an error.
    EXPECT_FALSE(root->child(2));
    EXPECT_EQ(root->findChild("second/deep"), deep) << "inactive children are found by path";
    EXPECT_FALSE(root->findChild("second/none"));
    // Takes deep along, so the chain is now root, first, second, deep.
    second->setParent(first);
    EXPECT_EQ(root->childCount(), 1u);
    EXPECT_EQ(first->child(0), second);
    // deep lies below first, so making it the parent would close a ring in the hierarchy.
    EXPECT_THROW(first->setParent(deep), std::logic_error);
}

TEST(WorldTest, KeepAcrossLoadsOnlyForRoots) {
    auto& w = World::get();
    auto root = w.create("root");
    auto child = w.create("child", root);
    // Has no effect on an object with a parent; the flag goes on a root and covers what hangs
    // below it.
    w.keepAcrossLoads(child);
    EXPECT_FALSE(child->keptAcrossLoads());
    w.keepAcrossLoads(root);
    EXPECT_TRUE(root->keptAcrossLoads());
}

// Fails its every-frame step, or its after-frame step, with the reason of the frame it is in.
class Failing : public Behaviour<Failing> {
public:
    std::vector<std::string> reasons;  // one per frame; the last repeats
    bool afterFrame = false;
    void everyFrame() override {
        if (!afterFrame) fail();
    }
    void afterEveryFrame() override {
        if (afterFrame) fail();
    }

private:
    // Counts failures. Since fail runs at most once per frame, it serves as the frame index.
    size_t frame_ = 0;
    void fail() {
        // The index stops at the last entry: with three reasons, the calls use 0, 1, 2, 2 and so
        // on. The list must hold at least one reason, as size() - 1 would wrap round on an empty
        // one.
        auto& reason = reasons[std::min(frame_++, reasons.size() - 1)];
        throw std::runtime_error(reason);
    }
};

TEST(WorldTest, AStepFailingTheSameWayEveryFrameIsLoggedOnceAgainAndCountedWhenTheSceneEnds) {
    struct Case {
        const char* name;
        std::vector<std::string> reasons;
        bool afterFrame;
        int frames;
        std::vector<std::string> duringPlay;
        std::vector<std::string> atSceneEnd;
    };
    const std::string line = "ERROR: Failing.everyFrame on 'obj': no swarm";
    const std::string afterLine = "ERROR: Failing.afterEveryFrame on 'obj': no swarm";
    const std::string again = " (again; further repeats are counted until the scene ends)";
    // The count at the scene's end covers the repeats after the first failure, including the one
    // logged with the "again" note: 600 failing frames give 599. Without a repeat that went
    // unlogged there is no closing line, so two frames give none. Repeats are recognised by their
    // text even when another reason came between, as the last case shows.
    const Case cases[] = {
        {"once", {"no swarm"}, false, 1, {line}, {}},
        {"twice: the repeat says why the log goes quiet", {"no swarm"}, false, 2, {line, line + again}, {}},
        {"every frame", {"no swarm"}, false, 600, {line, line + again}, {line + " (repeated 599 more times)"}},
        {"after every frame",
         {"no swarm"},
         true,
         3,
         {afterLine, afterLine + again},
         {afterLine + " (repeated 2 more times)"}},
        {"a new reason is a new line",
         {"no swarm", "no runner", "no swarm"},
         false,
         3,
         {line, "ERROR: Failing.everyFrame on 'obj': no runner", line + again},
         {}},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one test, one object name and mostly one message, so process-wide state
        // is reset between them to keep their counts apart.
        ProcessState::reset();
        auto failing = World::get().create("obj")->addComponent<Failing>();
        failing->reasons = c.reasons;
        failing->afterFrame = c.afterFrame;
        LogCapture log;
        runFrames(c.frames);
        EXPECT_EQ(log.lines(), c.duringPlay);
        // Separates the lines logged during play from those written when the scene ends.
        log.clear();
        World::get().destroySceneObjects();
        EXPECT_EQ(log.lines(), c.atSceneEnd);
    }
}

TEST(WorldTest, TheCountStartsAgainInTheNextScene) {
    auto failing = World::get().create("obj")->addComponent<Failing>();
    failing->reasons = {"no swarm"};
    runFrames(3);
    World::get().destroySceneObjects();
    World::get().create("obj")->addComponent<Failing>()->reasons = {"no swarm"};
    // Starts capturing after the first scene has ended, so its lines and its closing count stay
    // out of the comparison.
    LogCapture log;
    runFrames(1);
    EXPECT_EQ(log.lines(), (std::vector<std::string>{"ERROR: Failing.everyFrame on 'obj': no swarm"}))
        << "the next scene's first failure is logged in full";
}

}  // namespace
}  // namespace quiver
