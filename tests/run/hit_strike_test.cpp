// How a hit shows: the arrows an enemy takes fly from where they left the
// swarm into its hit marks, and the burst of a three-arrow or final enemy goes
// off where the two trigger volumes meet.

#include "run/hit_strike.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/physics/box_collider.h"
#include "support/run_fixture.h"

namespace quiver {
namespace {

using test::RunFixture;
using test::runFrames;

// Finds the strikes still in flight, in the world's component order. The tests match them by index
// with the expected starts and marks, so that order matters.
std::vector<Ref<HitStrike>> strikes() {
    std::vector<Ref<HitStrike>> found;
    for (auto& c : World::get().componentsInOrder())
        if (auto strike = c.as<HitStrike>()) found.push_back(strike);
    return found;
}

TEST(HitStrikeTest, TheArrowsAnEnemyTakesFlyIntoItsMarksAndStayThere) {
    struct Case {
        const char* tag;
        std::vector<float> from;  // the x of each arrow taken: arrow i of the fixture stands at x = i
        std::vector<size_t> marks;
    };
    // A plain enemy costs the front arrow, which goes to mark 1. The other three tags cost three
    // arrows, taken from x 1, 3 and 5 and sent to marks 0, 1 and 2 in that order.
    const Case cases[] = {
        {"Enemy", {0}, {1}},
        {"EnemyM", {1, 3, 5}, {0, 1, 2}},
        {"EnemyB", {1, 3, 5}, {0, 1, 2}},
        {"FinalEnemies", {1, 3, 5}, {0, 1, 2}},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.tag);
        ProcessState::reset();
        // Seven arrows stand at x 0 to 6, enough for the one at x 5 to exist.
        RunFixture level(7);
        auto enemy = RunFixture::makeEnemy(c.tag, {0, 0, 5});
        // The contact is reported directly, without physics, and no frame runs before the checks,
        // so each strike is still exactly where its arrow left.
        level.adder->onTriggerEntry(enemy);

        auto flying = strikes();
        ASSERT_EQ(flying.size(), c.from.size());
        auto marks = RunFixture::hitMarks(enemy);
        for (size_t i = 0; i < flying.size(); ++i) {
            EXPECT_EQ(flying[i]->transform().position().x, c.from[i]) << "from where arrow " << i << " left";
            EXPECT_EQ(flying[i]->mark, marks->child(c.marks[i]));
            auto& swarm = level.adder->arrows;
            EXPECT_EQ(std::find(swarm.begin(), swarm.end(), flying[i]->object()), swarm.end()) << "not in the swarm";
        }
        // Counted after the contact has taken its arrows, so a further loss on landing would show.
        size_t left = level.adder->arrows.size();
        runFrames(9);  // 0.15 s: every strike has landed
        EXPECT_TRUE(strikes().empty());
        for (size_t m : c.marks) EXPECT_TRUE(marks->child(m)->activeSelf()) << "mark " << m;
        EXPECT_EQ(level.adder->arrows.size(), left) << "a strike takes nothing more from the swarm";
    }
}

TEST(HitStrikeTest, AStrikeFollowsItsMarkAndLandsOnIt) {
    auto mark = World::get().create("Mark");
    mark->transform().setPosition({0, 1, 10});
    // The mark starts hidden, which makes its activation the sign that the strike has landed.
    mark->setActive(false);
    auto arrow = World::get().create("Arrow");
    auto strike = arrow->addComponent<HitStrike>();
    strike->mark = mark;
    strike->duration = 0.1f;  // six frames

    // Three frames, then two more after the mark moves, make five of the flight's six.
    runFrames(3);
    mark->transform().setPosition({2, 1, 10});  // the enemy falls
    runFrames(2);
    Vec3 p = arrow->transform().position();
    // The flight runs from z 0 to z 10. Only bounds are checked, so the test does not fix how the
    // speed is spread over the flight.
    EXPECT_GT(p.z, 5.0f) << "past halfway after five sixths of the flight";
    EXPECT_LT(p.z, 10.0f);
    // The mark was at x 0 when the flight began, so any sideways travel means that its position is
    // read again during the flight.
    EXPECT_GT(p.x, 0.0f) << "bound for the mark where it is now";
    EXPECT_FALSE(mark->activeSelf());

    // The sixth frame completes the flight: the mark is switched on and the flying object is
    // destroyed.
    runFrames(1);
    EXPECT_TRUE(mark->activeSelf()) << "the arrow stuck in the enemy";
    EXPECT_FALSE(arrow) << "the flying arrow goes";
}

TEST(HitStrikeTest, ABurstGoesOffWhereTheVolumesMeetOnTheEnemysFront) {
    for (const char* tag : {"EnemyB", "FinalEnemies"}) {
        SCOPED_TRACE(tag);
        ProcessState::reset();
        RunFixture level(7);
        auto& swarm = level.adder->sceneObject();
        swarm.transform().setPosition({0, 0.25f, 4.7f});
        // The scale widens the collider: 0.6 times 3 is 1.8, hence 0.9 to each side. A burst
        // worked out from the unscaled size would land elsewhere.
        swarm.transform().setLocalScale({3, 1, 1});
        swarm.addComponent<BoxCollider>()->setSize({0.6f, 0.6f, 0.4f});  // x -0.9..0.9, y -0.05..0.55
        auto enemy = RunFixture::makeEnemy(tag, {0.8f, 0, 5});
        auto volume = enemy->addComponent<BoxCollider>();
        volume->setTrigger(true);
        volume->setCenter({0, 0.5f, 0});
        // The swarm's box spans z 4.5 to 4.9, so the two volumes overlap from 4.8 to 4.9 in depth.
        volume->setSize({0.5f, 1, 0.4f});  // x 0.55..1.05, y 0..1, z 4.8..5.2
        level.adder->onTriggerEntry(enemy);
        auto hit = World::get().find("Hit");
        ASSERT_TRUE(hit);
        Vec3 at = hit->transform().position();
        // The overlap in x runs from 0.55 to 0.9, with its middle at 0.725; in y it runs from 0 to
        // 0.55, with its middle at 0.275.
        EXPECT_NEAR(at.x, 0.725f, 1e-5f);
        EXPECT_NEAR(at.y, 0.275f, 1e-5f);
        // Depth is not the middle of the overlap, which would be 4.85, but the enemy's near face:
        // 5 less half of 0.4.
        EXPECT_NEAR(at.z, 4.8f, 1e-5f);
    }
}

}  // namespace
}  // namespace quiver
