/*
 * Checks how local placements combine into world placements along a parent chain, and that cached
 * results follow changes higher up. The first tests compare positions and scales with values
 * worked out by hand for rotated, scaled and reparented objects. The parameterised test builds a
 * small chain, reads it so that its caches are filled, applies one change above the leaf and
 * expects a new position and a new placement version. The last test covers the opposite concern: a
 * world position that was set must come back exactly, without rounding, until a parent moves.
 */
#include "platform/core/transform.h"

#include <gtest/gtest.h>

#include <functional>

#include "platform/core/world.h"

namespace quiver {
namespace {

// An absolute tolerance per component, since a quarter turn goes through float sines and cosines
// that do not come out as exact zeros.
void expectNear(Vec3 a, Vec3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-5f);
    EXPECT_NEAR(a.y, b.y, 1e-5f);
    EXPECT_NEAR(a.z, b.z, 1e-5f);
}

TEST(TransformTest, WorldPositionThroughRotatedScaledParents) {
    auto& w = World::get();
    auto parent = w.create("parent");
    auto child = w.create("child", parent);
    auto grandchild = w.create("grandchild", child);
    parent->transform().setLocalPosition({10, 0, 0});
    parent->transform().setLocalRotation(Quat::euler(0, 90, 0));  // +z turns to +x
    parent->transform().setLocalScale({2, 2, 2});
    child->transform().setLocalPosition({0, 0, 1});
    child->transform().setLocalScale({3, 3, 3});
    grandchild->transform().setLocalPosition({0, 0, 1});
    // The child's (0,0,1) is scaled by 2, turned to (2,0,0) and moved by 10, which gives 12.
    expectNear(child->transform().position(), {12, 0, 0});
    // Under the child, 1 * 3 + 1 = 4; under the parent, 4 * 2 = 8 turned to +x, and 10 + 8 = 18.
    expectNear(grandchild->transform().position(), {18, 0, 0});
    expectNear(grandchild->transform().lossyScale(), {6, 6, 6});

    // Setting a world position has to undo the whole chain: the local position becomes about (0,
    // 0.833, -2).
    grandchild->transform().setPosition({0, 5, 0});
    expectNear(grandchild->transform().position(), {0, 5, 0});
}

TEST(TransformTest, TranslateFollowsRotationButNotScale) {
    auto o = World::get().create("o");
    o->transform().setLocalRotation(Quat::euler(0, 90, 0));
    o->transform().setLocalScale({5, 5, 5});
    o->transform().translate({0, 0, 2});
    // The local +z step of 2 turns to +x. Were the scale applied, the result would be 10.
    expectNear(o->transform().position(), {2, 0, 0});
    expectNear(o->transform().forward(), {1, 0, 0});
}

TEST(TransformTest, ReparentingKeepsTheWorldPlacement) {
    auto& w = World::get();
    auto parent = w.create("parent");
    parent->transform().setLocalPosition({1, 1, 1});
    parent->transform().setLocalScale({2, 2, 2});
    auto o = w.create("o");
    o->transform().setLocalPosition({3, 0, 0});
    o->setParent(parent);
    expectNear(o->transform().position(), {3, 0, 0});
    expectNear(o->transform().lossyScale(), {1, 1, 1});
    // The offset from the parent, (2,-1,-1), divided by the parent's scale of 2. The local scale
    // becomes 0.5 likewise, which keeps the world scale at 1.
    expectNear(o->transform().localPosition(), {1, -0.5f, -0.5f});
}

// A chain top -> middle -> leaf, each read once so every cache is filled, then one change above the leaf.
struct Chain {
    // Members are initialised in declaration order, so each parent has to be declared before its
    // child.
    Ref<SceneObject> top = World::get().create("top");
    Ref<SceneObject> middle = World::get().create("middle", top);
    Ref<SceneObject> leaf = World::get().create("leaf", middle);
    Ref<SceneObject> elsewhere = World::get().create("elsewhere");
    Chain() {
        middle->transform().setLocalPosition({0, 1, 0});
        leaf->transform().setLocalPosition({0, 0, 1});
        elsewhere->transform().setLocalPosition({100, 0, 0});
        // The results are dropped; the reads are there to fill the caches that the later change
        // must invalidate.
        leaf->transform().position();
        middle->transform().position();
    }
};

struct AboveCase {
    const char* name;
    std::function<void(Chain&)> change;
    // The leaf's expected world position; before the change it is (0,1,1).
    Vec3 leafAfter;
};

class TransformAboveTest : public testing::TestWithParam<AboveCase> {};

TEST_P(TransformAboveTest, ALeafReadBeforeFollowsEachChangeAboveIt) {
    Chain c;
    uint64_t version = c.leaf->transform().placementVersion();
    EXPECT_EQ(c.leaf->transform().placementVersion(), version) << "nothing changed: the version stays";
    // Besides being unrelated to the leaf, this puts the object at the origin, and the reparenting
    // cases below count on that: from x = 100 they would end elsewhere.
    c.elsewhere->transform().setLocalPosition({0, 0, 0});
    EXPECT_EQ(c.leaf->transform().placementVersion(), version) << "an unrelated change leaves it";
    GetParam().change(c);
    expectNear(c.leaf->transform().position(), GetParam().leafAfter);
    EXPECT_NE(c.leaf->transform().placementVersion(), version);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, TransformAboveTest,
    testing::Values(
        AboveCase{"TopMoved",
                  [](Chain& c) {
                      c.top->transform().setLocalPosition({5, 0, 0});
                  },
                  {5, 1, 1}},
        AboveCase{"TopMovedAfterTheMiddleWasReadAgain",
                  [](Chain& c) {
                      c.top->transform().setLocalPosition({5, 0, 0});
                      // Refreshes the middle's cache while the leaf's is still old. The leaf must
                      // notice the change even though its direct parent looks up to date.
                      c.middle->transform().position();
                  },
                  {5, 1, 1}},
        AboveCase{"TopTurned", [](Chain& c) { c.top->transform().setLocalRotation(Quat::euler(0, 90, 0)); }, {1, 1, 0}},
        AboveCase{"MiddleScaled",
                  [](Chain& c) {
                      // The middle's scale stretches the leaf's offset from 1 to 3 but leaves the
                      // middle's own position alone.
                      c.middle->transform().setLocalScale({1, 1, 3});
                  },
                  {0, 1, 3}},
        AboveCase{"MiddlePlacedInTheWorld",
                  [](Chain& c) {
                      c.middle->transform().setPosition({0, 7, 0});
                  },
                  {0, 7, 1}},
        AboveCase{"MiddleMovedUnderAnotherParentInPlace",
                  [](Chain& c) { c.middle->setParent(c.elsewhere, false); },
                  {0, 1, 1}},
        AboveCase{"MiddleMovedUnderAMovedParent",
                  [](Chain& c) {
                      // With false the local placement is kept instead of the world placement, so
                      // the middle sits at (0,1,0) relative to its new parent.
                      c.middle->setParent(c.elsewhere, false);
                      // The leaf must now follow the new parent: 9 + 1 = 10 along z.
                      c.elsewhere->transform().setLocalPosition({0, 0, 9});
                  },
                  {0, 1, 10}}),
    [](const testing::TestParamInfo<AboveCase>& caseInfo) { return std::string(caseInfo.param.name); });

TEST(TransformTest, AWorldPositionSetIsKeptUntilAParentMoves) {
    Chain c;
    c.top->transform().setLocalRotation(Quat::euler(0, 37, 0));
    c.leaf->transform().setPosition({0.1f, 0.2f, 0.3f});
    Vec3 kept = c.leaf->transform().position();
    // Compared exactly on purpose. Going through the local position under a 37 degree turn and
    // back would round, so the value set has to be kept as it was.
    EXPECT_EQ(kept.x, 0.1f);
    EXPECT_EQ(kept.y, 0.2f);
    EXPECT_EQ(kept.z, 0.3f);
    c.top->transform().setLocalPosition({1, 0, 0});
    // Now the position is computed from the local one again, so only nearness can be asked for.
    expectNear(c.leaf->transform().position(), {1.1f, 0.2f, 0.3f});
}

}  // namespace
}  // namespace quiver
