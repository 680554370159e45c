// The swarm: ring layout, growth at the end, shrinking from the front, the
// hazard removals and the gate lock.

#include "run/adder.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/instance.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/world_bounds.h"
#include "support/run_fixture.h"

namespace quiver {
namespace {

using test::RunFixture;
using test::runFrames;

// Checks the swarm's arrow list and the rings it is laid out in. ArrangingArrows places every
// arrow round the runner by its index in the list; addarrows grows or shrinks the list and lays it
// out again, while the enemy removals change the list and leave the other arrows where they are.
// laidOutBounds gives one box for the whole swarm after a layout, and is compared with a box
// gathered arrow by arrow. The tests therefore take care over whether a layout has run, and where
// the runner stood when it did.
struct Slot {
    int index;
    float degrees;
    float radius;
};

float angleDegrees(Vec3 d) {
    // atan2 gives -180 to 180, so the slot at 216 degrees comes out as -144 and is turned back by
    // adding 360. The small margin keeps a slot at 0 that rounds to just below it from being read
    // as nearly 360.
    float a = std::atan2(d.y, d.x) * 57.29578f;
    return a < -0.01f ? a + 360 : a;
}

// A box model off the arrow's origin, as the arrow prefab's model child.
void giveModel(const Ref<SceneObject>& arrow) {
    auto model = World::get().create("Model", arrow);
    model->transform().setLocalPosition({0, 0.02f, 0.1f});
    model->transform().setLocalScale({0.03f, 0.03f, 0.4f});
    model->addComponent<MeshRenderer>()->mesh = Mesh::primitive(MeshShape::Box);
}

// The arrows' own boxes together, found arrow by arrow.
WorldBox arrowsBox(const Adder& adder) {
    std::optional<WorldBox> box;
    for (auto& arrow : adder.arrows) {
        auto b = hierarchyBounds(*arrow);
        // An arrow that draws nothing has no box and adds nothing; the first box found starts the
        // union.
        if (b) box = box ? box->including(*b) : *b;
    }
    // Needs at least one arrow with a model, so callers run giveModel first and keep an arrow in
    // the list.
    return *box;
}

void expectHolds(const WorldBox& outer, const WorldBox& inner) {
    for (int axis = 0; axis < 3; ++axis) {
        EXPECT_LE((&outer.min.x)[axis], (&inner.min.x)[axis]) << "axis " << axis;
        EXPECT_GE((&outer.max.x)[axis], (&inner.max.x)[axis]) << "axis " << axis;
    }
}

TEST(AdderTest, RingLayoutPlacesEachIndexAtItsAngleAndRadius) {
    // The angle uses the index in the whole swarm, not the place within the ring. With 8 arrows
    // the second ring holds 3, spaced 120 degrees: index 5 is at 600, that is 240, index 6 at 720,
    // that is 0, and index 7 at 840, that is 120. With 15 the ring is full at 10, so index 5 is at
    // 5 * 36 = 180. The first ring is divided by 5 even when it holds only 3.
    const std::vector<std::pair<int, std::vector<Slot>>> cases = {
        {5, {{0, 0, 0.05f}, {1, 72, 0.05f}, {2, 144, 0.05f}, {3, 216, 0.05f}, {4, 288, 0.05f}}},
        {8, {{4, 288, 0.05f}, {5, 240, 0.15f}, {6, 0, 0.15f}, {7, 120, 0.15f}}},
        {15, {{5, 180, 0.15f}, {6, 216, 0.15f}, {14, 144, 0.15f}}},
        {16, {{14, 144, 0.15f}, {15, 0, 0.25f}}},
        {3, {{0, 0, 0.05f}, {1, 72, 0.05f}, {2, 144, 0.05f}}},
    };
    for (auto& [count, slots] : cases) {
        SCOPED_TRACE(count);
        ProcessState::reset();
        RunFixture level(count);
        // A centre away from the origin shows that the rings follow the runner and aren't fixed in
        // the world.
        level.runner->transform().setPosition({1, 2, 3});
        level.adder->ArrangingArrows(count);
        for (auto& s : slots) {
            Vec3 p = level.adder->arrows[size_t(s.index)]->transform().position();
            Vec3 d = p - Vec3{1, 2, 3};
            EXPECT_NEAR(d.z, 0, 1e-6f) << "index " << s.index << " lies at the runner's z";
            EXPECT_NEAR(std::hypot(d.x, d.y), s.radius, 1e-5f) << "index " << s.index;
            EXPECT_NEAR(angleDegrees(d), s.degrees, 0.01f) << "index " << s.index;
        }
    }
}

TEST(AdderTest, RingLayoutUsesThirtyTwoBitFloatsInTheStatedOrder) {
    RunFixture level(16);
    level.adder->ArrangingArrows(16);
    // Arrow 14: divisor 10, radius 0.05 + 0.1, angle (2 pi / 10) * 14.
    float theta = (6.2831855f / 10.0f) * 14.0f;
    // Added in float as the layout does, not written as 0.15f, because the checks below ask for
    // the same bits and either form may round differently.
    float r = 0.05f + 0.1f;
    Vec3 p = level.adder->arrows[14]->transform().position();
    EXPECT_EQ(p.x, 0 + std::cos(theta) * r);
    EXPECT_EQ(p.y, 0 + std::sin(theta) * r);
    // Index 15 is alone on the third ring; the 15 arrows before it fill the first two, 5 + 10.
    EXPECT_EQ(level.adder->thismanycs, 3);
    EXPECT_EQ(level.adder->total, 15);
}

TEST(AdderTest, TheLaidOutBoxHoldsEveryArrowsBoxWhereverTheSwarmGoes) {
    struct Case {
        const char* what;
        int arrows;
        Vec3 swarmAt;
        Vec3 swarmScale;
    };
    const Case cases[] = {
        {"one partial ring", 4, {0, 0, 0}, {1, 1, 1}},
        {"three rings, the last partial", 16, {0.5f, 0.25f, 40}, {1, 1, 1}},
        {"many rings, stretched across as the scaler does", 60, {0, 0.25f, 140}, {3, 1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ProcessState::reset();
        RunFixture level(c.arrows);
        for (auto& arrow : level.adder->arrows) giveModel(arrow);
        level.runner->transform().setPosition({0.3f, 0.25f, 2});
        level.adder->ArrangingArrows(c.arrows);
        auto& swarm = level.adder->transform();
        // Moved and stretched after the layout: the arrows hang from the swarm and go along, so
        // the box must follow the swarm's present transform and not the one it had when the rings
        // were laid.
        swarm.setPosition(c.swarmAt);
        swarm.setLocalScale(c.swarmScale);
        auto laidOut = level.adder->laidOutBounds();
        ASSERT_TRUE(laidOut);
        WorldBox exact = arrowsBox(*level.adder);
        expectHolds(*laidOut, exact);
        EXPECT_NEAR(laidOut->min.z, exact.min.z, 1e-3f) << "the rings are flat: exact across their plane";
        EXPECT_NEAR(laidOut->max.z, exact.max.z, 1e-3f);
        float ringWidth = 0.2f * c.swarmScale.x;  // a ring's spacing, either side: what a partial ring may leave empty
        EXPECT_LT(laidOut->max.x - laidOut->min.x, exact.max.x - exact.min.x + ringWidth);

        // This lays the rings out again, and the removal after it does not, so the box must still
        // hold with a gap at the front. The smallest case goes from 4 arrows to 2 to 1, which
        // leaves one for arrowsBox.
        level.adder->addarrows(-2);
        level.adder->EnemyKilling();  // removed without a fresh layout
        auto fewer = level.adder->laidOutBounds();
        ASSERT_TRUE(fewer);
        expectHolds(*fewer, arrowsBox(*level.adder));
    }
}

TEST(AdderTest, TheLaidOutBoxIsNoneWhereTheLayoutCannotTell) {
    struct Case {
        const char* what;
        void (*change)(RunFixture&);
    };
    // One box for all arrows can be worked out from the first arrow's model only if the others
    // share its rotation, scale and parent and the list is no longer than the layout. Each row
    // breaks one of these, and the answer must then be none and not a box that is too small.
    const Case cases[] = {
        {"an arrow added after the layout", [](RunFixture& l) { l.adder->arrows.push_back(World::get().create("x")); }},
        {"an arrow turned unlike the first",
         [](RunFixture& l) { l.adder->arrows[3]->transform().setLocalRotation(Quat::euler(0, 30, 0)); }},
        {"an arrow scaled unlike the first",
         [](RunFixture& l) {
             l.adder->arrows[2]->transform().setLocalScale({2, 1, 1});
         }},
        {"an arrow hung elsewhere", [](RunFixture& l) { l.adder->arrows[1]->setParent(l.runner->object(), true); }},
        {"a first arrow that draws nothing",
         [](RunFixture& l) { World::get().destroyImmediate(l.adder->arrows[0]->findChild("Model")); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ProcessState::reset();
        RunFixture level(6);
        for (auto& arrow : level.adder->arrows) giveModel(arrow);
        EXPECT_FALSE(level.adder->laidOutBounds()) << "placed by the scene, not by the layout";
        level.adder->ArrangingArrows(6);
        // The box must exist before the change, or the missing box after it would prove nothing.
        ASSERT_TRUE(level.adder->laidOutBounds());
        c.change(level);
        EXPECT_FALSE(level.adder->laidOutBounds());
    }
}

TEST(AdderTest, AnEmptySwarmLaysOutNothing) {
    RunFixture level(0);
    level.adder->ArrangingArrows(0);
    EXPECT_EQ(level.adder->thismanycs, 1);
    // 0.15 is one ring spacing of 0.1 past the first radius of 0.05, even though no arrow was
    // placed.
    EXPECT_FLOAT_EQ(level.adder->r, 0.15f);
}

TEST(AdderTest, GrowthCopiesTheTemplateAtTheEndAndLaysItOut) {
    RunFixture level(2);
    level.adder->transform().setPosition({0, 0, 5});
    // The runner is the centre of the rings and the swarm the parent of the arrows, so both are
    // moved to z 5 to keep them together.
    level.runner->transform().setPosition({0, 0, 5});
    level.adder->addarrows(3);
    ASSERT_EQ(level.adder->arrows.size(), 5u);
    EXPECT_EQ(level.arrowNames()[0], "a0");
    auto fresh = level.adder->arrows[4];
    EXPECT_EQ(fresh->parent(), level.adder->object());
    EXPECT_FALSE(fresh->isTemplate());
    Quat q = fresh->transform().rotation();
    Quat t = level.arrowTemplate->transform().rotation();
    // A quaternion and its negative are the same turn, so the size of the dot product is compared
    // with 1 instead of each part.
    EXPECT_NEAR(std::abs(q.x * t.x + q.y * t.y + q.z * t.z + q.w * t.w), 1, 1e-5f) << "template's rotation";
    Vec3 d = fresh->transform().position() - Vec3{0, 0, 5};
    // Five arrows fill the first ring, and index 4 sits at 4 * 72 = 288 degrees.
    EXPECT_NEAR(angleDegrees(d), 288, 0.01f) << "moved to its ring slot in the same call";
}

TEST(AdderTest, ShrinkingTakesArrowsFromTheFrontAndDestroysThemAtTheEndOfTheFrame) {
    RunFixture level(7);
    auto a0 = level.adder->arrows[0];
    level.adder->addarrows(-3);
    EXPECT_EQ(level.arrowNames(), (std::vector<std::string>{"a3", "a4", "a5", "a6"}));
    // The arrow has left the list but its object lives on until the frame ends, so a reference
    // held elsewhere goes dead only after runFrames.
    EXPECT_TRUE(a0) << "destroyed at the end of the frame";
    runFrames(1);
    EXPECT_FALSE(a0);
    Vec3 first = level.adder->arrows[0]->transform().position();
    EXPECT_NEAR(first.x, 0.05f, 1e-6f) << "a3 is the first arrow of the fresh layout";

    RunFixture few(4);
    // Asking for more than there are empties the list and goes no further.
    few.adder->addarrows(-10);
    EXPECT_TRUE(few.adder->arrows.empty());
}

TEST(AdderTest, HazardRemovals) {
    struct Case {
        const char* removal;
        int arrows;
        std::vector<std::string> left;
    };
    // EnemyB and EnemyM remove indices 1, 2 and 3 of a list that shrinks as they go. On 5 arrows
    // a1 goes, then a3, now at index 2, and index 3 no longer exists, so three are left. Index 0
    // is never taken, so a single arrow survives; EnemyKilling takes the front one instead.
    const Case cases[] = {
        {"EnemyB", 7, {"a0", "a2", "a4", "a6"}},
        {"EnemyB", 5, {"a0", "a2", "a4"}},
        {"EnemyB", 2, {"a0"}},
        {"EnemyB", 1, {"a0"}},
        {"EnemyM", 7, {"a0", "a2", "a4", "a6"}},
        {"EnemyKilling", 3, {"a1", "a2"}},
        {"EnemyKilling", 0, {}},
        {"EnemyM", 0, {}},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(std::string(c.removal) + " on " + std::to_string(c.arrows));
        ProcessState::reset();
        RunFixture level(c.arrows);
        std::vector<Vec3> before;
        for (auto& a : level.adder->arrows) before.push_back(a->transform().position());
        std::string r = c.removal;
        if (r == "EnemyB") level.adder->EnemyB();
        else if (r == "EnemyM") level.adder->EnemyM();
        else level.adder->EnemyKilling();
        EXPECT_EQ(level.arrowNames(), c.left);
        // Only where a0 still leads do the old and new first positions belong to the same arrow.
        if (!c.left.empty() && c.left[0] == "a0") {
            EXPECT_EQ(level.adder->arrows[0]->transform().position(), before[0]) << "no layout follows a hit";
        }
    }
}

TEST(AdderTest, EnemyMSkipsADeadEntry) {
    RunFixture level(6);
    World::get().destroyImmediate(level.adder->arrows[1]);
    level.adder->EnemyM();
    // Index 1 is dead and stays in the list, so the entries behind it don't move up: index 2 takes
    // a2, then index 3 takes a4. Without the dead entry a1, a3 and a5 would go.
    EXPECT_EQ(level.arrowNames(), (std::vector<std::string>{"a0", "(dead)", "a3", "a5"}));
}

TEST(AdderTest, TheGateLockClearsAfterATenthOfASecondOfGameTime) {
    RunFixture level(1);
    level.adder->isProcessing = true;
    level.adder->startRoutine(level.adder->wait(0.1f));
    runFrames(5);  // 0.083 s
    EXPECT_TRUE(level.adder->isProcessing);
    // Seven frames make 0.117 s, past the 0.1 s wait.
    runFrames(2);
    EXPECT_FALSE(level.adder->isProcessing);
}

TEST(AdderTest, GrowingWithoutAnArrowTemplateEndsTheStepWithAClearError) {
    RunFixture level(1);
    // The manager is there but its template is empty, which must be told apart from having no
    // manager at all, the case at the end.
    level.record->arrowPrefab = {};
    try {
        level.adder->addarrows(2);
        // Reached only if nothing was thrown.
        FAIL();
    } catch (const DeadReferenceError& e) {
        EXPECT_STREQ(e.what(), "GameManager.arrowPrefab is not set or no longer exists");
    }
    // With the instance itself cleared the error has another type, so a caller can tell which of
    // the two is missing.
    GameManager::instance = Ref<GameManager>();
    EXPECT_THROW(level.adder->addarrows(1), MissingInstanceError);
}

}  // namespace
}  // namespace quiver
