// The shipped enemy: its model stands on its skeleton and idles, and the
// run's "Fall" trigger lays it on its back on the ground, hit marks and all,
// while the object the run knows it by stays where it stood.

#include <gtest/gtest.h>

#include <algorithm>

#include "game_components.h"
#include "platform/anim/animator.h"
#include "platform/core/log.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/render/skinned_mesh_renderer.h"
#include "platform/scene_io/scene_file.h"
#include "support/recorder.h"

namespace quiver {
namespace {

float lowestPoint(SkinnedMeshRenderer& renderer) {
    Mat4 world = renderer.transform().localToWorld();
    float lowest = 1e9f;
    for (Vec3 p : renderer.mesh->positions) lowest = std::min(lowest, world.transformPoint(p).y);
    return lowest;
}

TEST(EnemyModelTest, IdlesThenFallsOnItsBackOntoTheGround) {
    registerGameComponents();
    SceneFiles::get().setContentRoot(QUIVER_SOURCE_CONTENT_DIR);
    LogCapture log;
    auto enemy = World::get().instantiate(SceneFiles::get().prefab("prefabs/enemy.json"));
    enemy->transform().setLocalRotation(Quat::euler(0, 180, 0));  // as the levels place it, facing the runner
    auto body = enemy->child(0)->getComponent<SkinnedMeshRenderer>();
    auto marks = enemy->findChild("Rig/Hips/Spine/Chest/Neck/HitMarks");
    ASSERT_TRUE(marks);

    test::runFrames(30);
    EXPECT_EQ(enemy->getComponent<Animator>()->currentClip(), "Idle");
    EXPECT_NE(body->mesh, body->restMesh()) << "posed by the idle";
    Vec3 standing = marks->transform().position();
    EXPECT_GT(standing.y, 0.5f);

    enemy->getComponent<Animator>()->setTrigger("Fall");
    test::runFrames(30);  // 0.5 s
    Vec3 fallen = marks->transform().position();
    EXPECT_LT(fallen.y, 0.25f) << "the chest is down on the ground";
    EXPECT_GT(fallen.z, standing.z + 0.3f) << "backwards, away from the runner";
    EXPECT_GT(lowestPoint(*body), -0.02f) << "nothing sinks into the ground";
    EXPECT_EQ(enemy->transform().position(), (Vec3{0, 0, 0}));
    for (auto& line : log.lines()) EXPECT_EQ(line.rfind("ERROR", 0), std::string::npos) << line;
}

}  // namespace
}  // namespace quiver
