// Trigger physics on the headless engine: which collider pairs exist, the
// order and addressing of entry and exit events, and what happens when a side
// stops taking part.

#include "platform/physics/trigger_physics.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>

#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigid_body.h"
#include "platform/physics/sphere_collider.h"
#include "support/recorder.h"

namespace quiver {
namespace {

using test::journal;
using test::Recorder;
using test::runFrames;
using Events = std::vector<std::string>;

// The trigger events recorded since the last call.
Events takeTriggerEvents() {
    // Keeps the trigger events and drops other journal entries, then empties the whole journal, so
    // each call covers the time since the one before.
    Events out;
    for (auto& e : journal())
        if (e.find(".onTrigger") != std::string::npos) out.push_back(e);
    journal().clear();
    return out;
}

// One pair gives two events: a is told about b first, then b about a. The comparisons check this
// order, so the arguments must be given in it, which is the registration order of the two
// colliders.
Events entered(const std::string& a, const std::string& b) {
    return {a + ".onTriggerEntry:" + b, b + ".onTriggerEntry:" + a};
}
Events exited(const std::string& a, const std::string& b) {
    return {a + ".onTriggerExit:" + b, b + ".onTriggerExit:" + a};
}
// Joins the parts in the order given, as the order of events is part of what is tested.
Events concat(std::initializer_list<Events> parts) {
    Events out;
    for (auto& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

// An object that records its trigger events under its own name.
Ref<SceneObject> object(const std::string& name, Vec3 position, Ref<SceneObject> parent = {}) {
    auto o = World::get().create(name, parent);
    // For a child this is relative to its parent, so the parts of a body move along with it.
    o->transform().setLocalPosition(position);
    o->addComponent<Recorder>(name);
    return o;
}

// Returns the collider so that a test can change or disable it later.
Ref<BoxCollider> addBox(Ref<SceneObject> o, Vec3 size, bool isTrigger) {
    auto box = o->addComponent<BoxCollider>();
    box->setSize(size);
    box->setTrigger(isTrigger);
    return box;
}

class TriggerPhysicsTest : public testing::Test {
protected:
    // The journal is shared by all tests in the process, so entries from an earlier one are
    // removed first.
    void SetUp() override { journal().clear(); }
    TriggerPhysics& physics() { return TriggerPhysics::get(); }
};

// The children's boxes reach 0.5 to either side of the body's z. At z 4 they span 3.5 to 4.5 and
// enter gate A (4 to 5); at z 5 they still overlap it and stop short of B. At z 6 they span 5.5 to
// 6.5, out of A and into B (6 to 7), and at z 8 they begin at 7.5, past B.
TEST_F(TriggerPhysicsTest, CompoundBodyCrossingTwoVolumesRaisesOneEntryAndOneExitPerColliderPair) {
    auto gateA = object("A", {0, 0, 4.5f});  // z 4..5
    auto boxA = addBox(gateA, {4, 2, 1}, true);
    auto gateB = object("B", {0, 0, 6.5f});  // z 6..7
    addBox(gateB, {4, 2, 1}, true);
    auto swarm = object("swarm", {0, 0, 0});
    swarm->addComponent<RigidBody>();
    auto left = addBox(object("left", {-1, 0, 0}, swarm), {1, 1, 1}, false);
    auto right = addBox(object("right", {1, 0, 0}, swarm), {1, 1, 1}, false);

    // Steps without events are left out, so a repeated entry at z 5 or 7 would appear as an extra
    // item.
    std::vector<std::pair<int, Events>> seen;
    for (int z = 0; z <= 10; ++z) {
        swarm->transform().setPosition({0, 0, float(z)});
        runFrames(1);
        if (auto events = takeTriggerEvents(); !events.empty()) seen.emplace_back(z, events);
        if (z == 4) {
            using P = std::pair<Ref<Collider>, Ref<Collider>>;
            // boxA comes first in both pairs because it was registered before the children's
            // boxes.
            EXPECT_EQ(physics().currentPairs(), (std::vector<P>{{boxA, left}, {boxA, right}}));
        }
    }
    // Both children meet each gate in the same step. Exits of a step come before its
    // entries; the children's colliders stay silent, their body's object hears.
    std::vector<std::pair<int, Events>> expected = {
        {4, concat({entered("A", "swarm"), entered("A", "swarm")})},
        {6, concat({exited("A", "swarm"), exited("A", "swarm"), entered("B", "swarm"), entered("B", "swarm")})},
        {8, concat({exited("B", "swarm"), exited("B", "swarm")})},
    };
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(physics().currentPairCount(), 0u);
}

TEST_F(TriggerPhysicsTest, PairsOfOneStepFollowTheRegistrationOrderOfTheirColliders) {
    auto swarm = object("swarm", {0, 0, 0});
    swarm->addComponent<RigidBody>();
    addBox(object("left", {-1, 0, 0}, swarm), {1, 1, 1}, false);  // first registered
    addBox(object("right", {1, 0, 0}, swarm), {1, 1, 1}, false);  // second
    addBox(object("rightGate", {1, 0, 0}), {1, 1, 1}, true);      // third
    addBox(object("leftGate", {-1, 0, 0}), {1, 1, 1}, true);      // fourth

    // Pairs sort by their lower registration number first. rightGate was registered before
    // leftGate, yet its pair comes second, since 2 is greater than 1.
    runFrames(1);
    // (left, leftGate) has the key (1, 4), (right, rightGate) has (2, 3).
    EXPECT_EQ(takeTriggerEvents(), concat({entered("swarm", "leftGate"), entered("swarm", "rightGate")}));
}

// ---- which pairs exist ------------------------------------------------------

enum class Layout { separate, sameBody, nestedBody };

// One combination of trigger flags and bodies on two overlapping objects, with whether they should
// form a pair.
struct PairRuleCase {
    const char* name;
    Layout layout;
    bool aTrigger, aBody, bTrigger, bBody;
    bool pairs;
};

// Lets the test framework print the name of a case instead of its raw bytes.
void PrintTo(const PairRuleCase& c, std::ostream* os) { *os << c.name; }

// "a" at the origin; "b" is a root beside it, or a grandchild of "a" (a/mid/b).
class PairRuleTest : public TriggerPhysicsTest, public testing::WithParamInterface<PairRuleCase> {};

// Three conditions must hold together: at least one side is a trigger, at least one has a body,
// and the two do not belong to the same body.
TEST_P(PairRuleTest, PairsNeedATriggerAndABodyAndTwoBodies) {
    const auto& c = GetParam();
    auto a = object("a", {});
    Ref<SceneObject> b;
    if (c.layout == Layout::separate) {
        b = object("b", {0.5f, 0, 0});
    } else {
        // The object in between has no body, so the search for b's body has to climb more than one
        // level to reach a.
        auto mid = World::get().create("mid", a);
        // In all layouts b's centre lies on the face of a's box at x 0.5, so the shapes overlap
        // and the rules alone decide.
        b = object("b", {0.5f, 0, 0}, mid);
    }
    if (c.aBody) a->addComponent<RigidBody>();
    if (c.bBody) b->addComponent<RigidBody>();
    addBox(a, {1, 1, 1}, c.aTrigger);
    b->addComponent<SphereCollider>()->setTrigger(c.bTrigger);

    // The second frame would show an entry raised again for a pair that already exists.
    runFrames(2);
    EXPECT_EQ(physics().currentPairCount(), c.pairs ? 1u : 0u);
    EXPECT_EQ(takeTriggerEvents(), c.pairs ? entered("a", "b") : Events{});
}

// The last two cases differ in whose body b counts for. Without one of its own it belongs to a,
// and no pair forms although both sides are triggers; with its own body it pairs with its
// ancestor.
INSTANTIATE_TEST_SUITE_P(
    Rules, PairRuleTest,
    testing::Values(PairRuleCase{"TriggerVolumeAndSolidBody", Layout::separate, true, false, false, true, true},
                    PairRuleCase{"SolidStaticAndTriggerBody", Layout::separate, false, false, true, true, true},
                    PairRuleCase{"TwoBodiesOneTrigger", Layout::separate, true, true, false, true, true},
                    PairRuleCase{"TwoSolidBodies", Layout::separate, false, true, false, true, false},
                    PairRuleCase{"TwoStaticTriggers", Layout::separate, true, false, true, false, false},
                    PairRuleCase{"GrandchildOfTheSameBody", Layout::sameBody, true, true, true, false, false},
                    PairRuleCase{"GrandchildWithItsOwnBody", Layout::nestedBody, true, true, false, true, true}),
    [](const testing::TestParamInfo<PairRuleCase>& caseInfo) { return std::string(caseInfo.param.name); });

// ---- shape changes ----------------------------------------------------------

struct ReachCase {
    const char* name;
    // Gets a child at the body's origin and gives it a collider.
    std::function<void(Ref<SceneObject> child)> shape;
    // Changes the parent's transform and leaves the collider alone, so the new shape has to be
    // noticed through the hierarchy.
    std::function<void(Ref<SceneObject> body)> change;
};

void PrintTo(const ReachCase& c, std::ostream* os) { *os << c.name; }

// A body at the origin and a volume at x 2 (x 1.5..2.5) and z 1.5 (z 1..2).
class ReachTest : public TriggerPhysicsTest, public testing::WithParamInterface<ReachCase> {};

TEST_P(ReachTest, AChangedBodyTouchesAVolumeItDidNotTouchBefore) {
    auto volume = object("volume", {2, 0, 1.5f});
    addBox(volume, {1, 1, 1}, true);
    auto body = object("body", {});
    body->addComponent<RigidBody>();
    GetParam().shape(object("child", {}, body));

    runFrames(1);
    // The first frame has to be silent, or the entry after the change would prove nothing.
    EXPECT_EQ(takeTriggerEvents(), Events{});
    GetParam().change(body);
    runFrames(1);
    EXPECT_EQ(takeTriggerEvents(), entered("volume", "body"));
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, ReachTest,
    testing::Values(ReachCase{"BoxWidenedByScale",
                              [](Ref<SceneObject> c) {
                                  // Spans z -1.5 to 1.5, which already overlaps the volume, but x
                                  // only -0.5 to 0.5, short of 1.5.
                                  addBox(c, {1, 1, 3}, false);
                              },
                              [](Ref<SceneObject> b) {
                                  // Four times as wide, the box spans x -2 to 2.
                                  b->transform().setLocalScale({4, 1, 1});
                              }},
                    ReachCase{"SphereWidenedByItsLargestScaleAxis",
                              [](Ref<SceneObject> c) { c->addComponent<SphereCollider>()->setRadius(1.2f); },
                              [](Ref<SceneObject> b) {
                                  // The volume's nearest point (1.5, 0, 1) is about 1.80 from the
                                  // centre, out of reach for a radius of 1.2. The y scale makes it
                                  // 1.2 * 2.5 = 3, while the x scale would have shrunk it to 0.6.
                                  b->transform().setLocalScale({0.5f, 2.5f, 1});
                              }},
                    ReachCase{"BoxMovedUntilFacesTouchAlongZ",
                              [](Ref<SceneObject> c) {
                                  addBox(c, {1, 1, 1}, false);
                              },
                              [](Ref<SceneObject> b) {
                                  // The box now spans z 0 to 1 and meets the volume's face at z 1,
                                  // which counts as touching.
                                  b->transform().setPosition({2, 0, 0.5f});
                              }},
                    ReachCase{"TurnedBoxCountsAsItsWorldBounds",
                              [](Ref<SceneObject> c) {
                                  // Turned by 45 degrees, its bounds reach (0.5 + 2.3) * 0.707,
                                  // about 1.98, in x and z and so overlap the volume. The turned
                                  // box itself points away from it: the bounds alone make the
                                  // pair.
                                  addBox(c, {1, 1, 4.6f}, false);
                              },
                              [](Ref<SceneObject> b) { b->transform().setLocalRotation(Quat::euler(0, -45, 0)); }}),
    [](const testing::TestParamInfo<ReachCase>& caseInfo) { return std::string(caseInfo.param.name); });

// ---- delivery ---------------------------------------------------------------

class Thrower : public Behaviour<Thrower> {
public:
    void onTriggerEntry(Ref<SceneObject>) override { throw std::runtime_error("no entry"); }
};

TEST_F(TriggerPhysicsTest, DisabledComponentsHearAndAThrowingHandlerEndsOnlyItsOwnCall) {
    auto volume = World::get().create("volume");
    // Added before the Recorder, so its exception is thrown ahead of the Recorder's call on the
    // same object.
    volume->addComponent<Thrower>();
    // Disabling the component does not silence it: trigger events reach disabled components,
    // unlike a disabled collider, which drops out of the physics.
    volume->addComponent<Recorder>("volume")->setEnabled(false);
    addBox(volume, {1, 1, 1}, true);
    auto body = object("body", {});
    body->getComponent<Recorder>()->setEnabled(false);
    body->addComponent<RigidBody>();
    addBox(body, {1, 1, 1}, false);

    LogCapture log;
    runFrames(1);
    EXPECT_EQ(takeTriggerEvents(), entered("volume", "body"));
    EXPECT_TRUE(log.contains("Thrower.onTriggerEntry on 'volume': no entry"));
}

// Destroys the other side at once when it enters.
class Crusher : public Behaviour<Crusher> {
public:
    // Destroys the object in the middle of a delivery, while further events for it are still due.
    void onTriggerEntry(Ref<SceneObject> other) override { World::get().destroyImmediate(other); }
};

// The body overlaps both volumes in the same step, and crusher's pair comes first by registration.
// Once crusher has destroyed the body, neither the body's own entry nor the whole pair with
// "second" is delivered. The Recorder on crusher was added before Crusher and notes the event
// first.
TEST_F(TriggerPhysicsTest, ASideDestroyedByAnEarlierEventGetsNothingFurther) {
    auto crusher = object("crusher", {});
    crusher->addComponent<Crusher>();
    addBox(crusher, {1, 1, 1}, true);
    addBox(object("second", {}), {1, 1, 1}, true);
    auto body = object("body", {});
    body->addComponent<RigidBody>();
    addBox(body, {1, 1, 1}, false);

    // The second frame would reveal an exit sent late for the destroyed body.
    runFrames(2);
    EXPECT_FALSE(body);
    EXPECT_EQ(takeTriggerEvents(), Events{"crusher.onTriggerEntry:body"});
    EXPECT_EQ(physics().currentPairCount(), 0u);
}

// ---- sides that stop taking part --------------------------------------------

struct Scene {
    // track is the parent of volume, so that a case can switch the volume off from above; bodyBox
    // is the collider on body.
    Ref<SceneObject> track, volume, body;
    Ref<BoxCollider> bodyBox;
};

struct ForgetCase {
    const char* name;
    // Takes one side out of the physics, by destroying, deactivating or disabling.
    std::function<void(Scene&)> stop;
    std::function<void(Scene&)> resume;  // empty: the side is gone for good
};

void PrintTo(const ForgetCase& c, std::ostream* os) { *os << c.name; }

class ForgetTest : public TriggerPhysicsTest, public testing::WithParamInterface<ForgetCase> {};

// Sets up one overlapping pair, takes a side away and expects silence in place of an exit. Where
// the side can come back, the old pair must be forgotten so completely that its return counts as a
// new entry.
TEST_P(ForgetTest, APairWhoseSideStopsTakingPartIsForgottenWithoutAnExit) {
    Scene s;
    s.track = World::get().create("track");
    s.volume = object("volume", {}, s.track);
    addBox(s.volume, {1, 1, 1}, true);
    s.body = object("body", {});
    s.body->addComponent<RigidBody>();
    s.bodyBox = addBox(s.body, {1, 1, 1}, false);
    runFrames(1);
    ASSERT_EQ(takeTriggerEvents(), entered("volume", "body"));

    GetParam().stop(s);
    // Two frames, because a side destroyed at the end of the first is gone only in the second.
    runFrames(2);
    EXPECT_EQ(takeTriggerEvents(), Events{});
    EXPECT_EQ(physics().currentPairCount(), 0u);
    // An empty function tests as false: the side cannot come back, so the test ends here.
    if (!GetParam().resume) return;

    GetParam().resume(s);
    runFrames(1);
    EXPECT_EQ(takeTriggerEvents(), entered("volume", "body"));
}

INSTANTIATE_TEST_SUITE_P(
    Sides, ForgetTest,
    testing::Values(ForgetCase{"BodyDestroyedAtOnce", [](Scene& s) { World::get().destroyImmediate(s.body); }, {}},
                    ForgetCase{"VolumeDestroyedAtFrameEnd", [](Scene& s) { World::get().destroy(s.volume); }, {}},
                    ForgetCase{"BodyDeactivated", [](Scene& s) { s.body->setActive(false); },
                               [](Scene& s) { s.body->setActive(true); }},
                    ForgetCase{"VolumeParentDeactivated", [](Scene& s) { s.track->setActive(false); },
                               [](Scene& s) { s.track->setActive(true); }},
                    ForgetCase{"ColliderDisabled", [](Scene& s) { s.bodyBox->setEnabled(false); },
                               [](Scene& s) { s.bodyBox->setEnabled(true); }}),
    [](const testing::TestParamInfo<ForgetCase>& caseInfo) { return std::string(caseInfo.param.name); });

// In contrast to the cases above, both sides still take part and still overlap. The pair ends
// because neither is a trigger any more, and that does raise an exit.
TEST_F(TriggerPhysicsTest, ClearingTheTriggerFlagWhileOverlappingEndsThePairWithAnExit) {
    auto volume = object("volume", {});
    auto box = addBox(volume, {1, 1, 1}, true);
    auto body = object("body", {});
    body->addComponent<RigidBody>();
    addBox(body, {1, 1, 1}, false);
    runFrames(1);
    // Drops the entry events, so the comparison below sees the exit alone.
    takeTriggerEvents();

    box->setTrigger(false);
    runFrames(1);
    EXPECT_EQ(takeTriggerEvents(), exited("volume", "body"));
}

// ---- the broad phase against every pair tested one by one ---------------------

using KeyPairs = std::vector<std::pair<uint64_t, uint64_t>>;

// Works out the right answer by brute force: it tests each pair of colliders once against the
// rules, written out here apart from the physics under test. It costs quadratic time but has no
// sweep that could miss a pair.
KeyPairs expectedPairs(const std::vector<Ref<Collider>>& colliders) {
    KeyPairs out;
    auto takesPart = [](const Collider& c) { return c.enabled() && c.object()->activeInHierarchy(); };
    for (size_t i = 0; i < colliders.size(); ++i)
        for (size_t j = i + 1; j < colliders.size(); ++j) {
            // Destroyed colliders stay in the list and give null here, so this has to be checked
            // before anything is read from them.
            Collider* a = colliders[i].get();
            Collider* b = colliders[j].get();
            if (!a || !b || !takesPart(*a) || !takesPart(*b)) continue;
            auto bodyA = a->attachedRigidBody(), bodyB = b->attachedRigidBody();
            // Equal bodies mean two parts of the same one. The case of both being null has already
            // been ruled out by the condition before it.
            if (!(a->isTrigger() || b->isTrigger()) || (!bodyA && !bodyB) || bodyA == bodyB) continue;
            if (!a->worldShape().overlaps(b->worldShape())) continue;
            // The smaller key goes first, so a pair compares equal whichever side was found first.
            // foundPairs does the same.
            out.emplace_back(std::min(colliders[i].handle().key(), colliders[j].handle().key()),
                             std::max(colliders[i].handle().key(), colliders[j].handle().key()));
        }
    std::sort(out.begin(), out.end());
    return out;
}

// Sorted but not deduplicated: a pair found twice is a fault.
KeyPairs foundPairs() {
    KeyPairs out;
    for (auto& [a, b] : TriggerPhysics::get().currentPairs())
        out.emplace_back(std::min(a.handle().key(), b.handle().key()), std::max(a.handle().key(), b.handle().key()));
    std::sort(out.begin(), out.end());
    return out;
}

TEST_F(TriggerPhysicsTest, SweepFindsExactlyThePairsThatTestingEveryPairFinds) {
    // A fixed seed repeats the same sequence of changes on each run with the same library, so a
    // failing step can be reproduced.
    std::mt19937 rng(20261229);
    auto uniform = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); };
    auto chance = [&](float p) { return uniform(0, 1) < p; };
    std::vector<Ref<Collider>> colliders;
    auto addRandomCollider = [&](Ref<SceneObject> o) {
        Ref<Collider> c;
        if (chance(0.5f)) {
            auto box = o->addComponent<BoxCollider>();
            box->setSize({uniform(0.2f, 3), uniform(0.2f, 3), uniform(0.2f, 6)});
            c = box;
        } else {
            auto sphere = o->addComponent<SphereCollider>();
            sphere->setRadius(uniform(0.1f, 2));
            c = sphere;
        }
        c->setTrigger(chance(0.5f));
        c->setCenter({uniform(-1, 1), 0, uniform(-1, 1)});
        // The list only grows; a collider keeps its index even after it is destroyed, which the
        // destruction by step below relies on.
        colliders.push_back(c);
    };
    auto addVolume = [&] {
        auto o = World::get().create("volume");
        o->transform().setLocalPosition({uniform(-4, 4), uniform(-1, 1), uniform(0, 60)});
        addRandomCollider(o);
    };
    std::vector<Ref<SceneObject>> bodies;
    // 8 bodies with 3 parts each fill indexes 0 to 23 of colliders.
    for (int i = 0; i < 8; ++i) {
        auto body = World::get().create("body");
        body->addComponent<RigidBody>();
        body->transform().setLocalPosition({uniform(-4, 4), 0, uniform(0, 20)});
        for (int k = 0; k < 3; ++k) addRandomCollider(World::get().create("part", body));
        bodies.push_back(body);
    }
    // These volumes take indexes 24 to 123.
    for (int i = 0; i < 100; ++i) addVolume();

    for (int step = 0; step < 80; ++step) {
        for (auto& body : bodies) {
            Vec3 p = body->transform().position();
            body->transform().setPosition({uniform(-4, 4), p.y, p.z + uniform(-3, 3)});
        }
        // The index is cut down to a whole number within the list. The collider there may be
        // destroyed already, so the callers check for null.
        auto pick = [&]() -> Collider* { return colliders[size_t(uniform(0, float(colliders.size() - 1)))].get(); };
        if (auto* victim = pick(); victim && chance(0.3f)) victim->setEnabled(!victim->enabled());
        // step runs from 0 to 79, so this hits indexes 24 to 103, all among the first volumes.
        // Each index comes up once, so no object is destroyed twice, and the bodies' first parts
        // are spared.
        if (chance(0.2f)) World::get().destroyImmediate(colliders[24 + step]->object());
        if (chance(0.3f)) addVolume();
        // Volumes at rest are not re-read, so every way of changing one must be heard.
        if (auto* c = pick(); c && chance(0.4f)) {
            SceneObject& o = c->sceneObject();
            // The cut to int gives 0 to 5, with the last value handled by default.
            switch (int(uniform(0, 6))) {
                case 0:
                    o.transform().setLocalPosition(o.transform().localPosition() + Vec3{0, 0, uniform(-4, 4)});
                    break;
                case 1: c->setTrigger(!c->isTrigger()); break;
                case 2: c->setCenter({uniform(-1, 1), 0, uniform(-2, 2)}); break;
                case 3: o.setActive(!o.activeSelf()); break;
                case 4:
                    // Removes a body or gives one to a root. A volume with a body can then pair
                    // with resting ones; a child without its own is left as it is.
                    if (auto body = o.getComponent<RigidBody>()) World::get().destroyImmediate(body);
                    else if (!o.parent()) o.addComponent<RigidBody>();
                    break;
                // Turns a child into a root, or hangs a root under one of the bodies, which can
                // change the body its collider counts for as well as its position.
                default: o.setParent(o.parent() ? Ref<SceneObject>() : bodies[size_t(uniform(0, 7))]); break;
            }
        }

        runFrames(1);
        // Nothing moves between the frame and this comparison, so both sides judge the same
        // shapes. The first mismatch ends the test, with its step in the message.
        ASSERT_EQ(foundPairs(), expectedPairs(colliders)) << "step " << step;
    }
}

}  // namespace
}  // namespace quiver
