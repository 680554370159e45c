// The shipped enemy's fall: the whole model goes over backwards about its
// heels, away from the arrows, and lies on the track, head and body together.

#include <gtest/gtest.h>

#include "game_components.h"
#include "platform/anim/animator.h"
#include "platform/core/world.h"
#include "platform/scene_io/scene_file.h"
#include "support/recorder.h"

namespace quiver {
namespace {

TEST(EnemyFallTest, TheModelFallsBackAsOneAndLiesOnTheTrack) {
    registerGameComponents();
    SceneFiles::get().setContentRoot(QUIVER_SOURCE_CONTENT_DIR);
    auto enemy = World::get().instantiate(SceneFiles::get().prefab("prefabs/enemy.json"));
    auto head = enemy->findChild("Rig/Hips/Spine/Chest/Neck/Head"), body = enemy->findChild("Rig/Hips");
    auto marks = enemy->findChild("Rig/Hips/Spine/Chest/Neck/HitMarks");
    ASSERT_TRUE(head && body && marks);
    float standingHead = head->transform().position().y;

    enemy->getComponent<Animator>()->setTrigger("Fall");
    test::runFrames(60);
    Vec3 h = head->transform().position(), b = body->transform().position(), m = marks->transform().position();
    EXPECT_LT(h.y, 0.3f * standingHead) << "the head lies on the track";
    EXPECT_LT(b.y, 0.3f * standingHead);
    EXPECT_GT(h.y, 0.0f) << "not under it";
    // The enemy's own -z is away from the swarm: it stands turned to face it.
    EXPECT_NEAR(h.z, -standingHead, 0.2f) << "the head lands a body's length behind the heels";
    EXPECT_LT(h.z, m.z) << "the chest between the head";
    EXPECT_LT(m.z, b.z + 0.2f) << "and the body's middle";
    EXPECT_EQ(enemy->transform().position(), Vec3{}) << "the root, and so the trigger volume, stays";
}

}  // namespace
}  // namespace quiver
