// The fight framing: the rig stands where the final enemies and the swarm all
// show below the HUD band, wherever they stand, and moves there smoothly.

#include "run/frame_final_fight.h"

#include <gtest/gtest.h>

#include "platform/camera/camera_brain.h"
#include "platform/core/process_state.h"
#include "platform/render/camera.h"
#include "platform/render/framing.h"
#include "platform/render/mesh_renderer.h"
#include "platform/ui/screen.h"
#include "support/run_fixture.h"

namespace quiver {
namespace {

using test::RunFixture;
using test::runFrames;

constexpr float kPitch = 40;

// Gives an object visible bounds without touching its own transform. The box is a child raised by
// half its height: an enemy 1.4 tall gets its centre at 0.7 and so stands on the object's origin.
void giveBox(const Ref<SceneObject>& object, Vec3 size) {
    auto model = World::get().create("Model", object);
    model->transform().setLocalPosition({0, size.y / 2, 0});
    model->transform().setLocalScale(size);
    model->addComponent<MeshRenderer>()->mesh = Mesh::primitive(MeshShape::Box);
}

// A level past its finish: the run camera handed over, the finish rig framing, three arrows with models.
struct Fight {
    explicit Fight(const std::vector<Vec3>& enemies) {
        Screen::setSize(1080, 1920);
        // The field of view and the screen size are repeated in cornersOutside as 55 and 1080 /
        // 1920; change them together, or the check measures a different view from the one the rig
        // frames for.
        World::get().create("Main Camera")->addComponent<Camera>()->fieldOfView = 55;
        for (auto& arrow : level.adder->arrows) giveBox(arrow, {0.1f, 0.1f, 0.4f});
        // Lowering this priority lets cameras[1] take over as the live camera.
        level.cameras[0]->priority = 0;
        rig = level.cameras[1];
        // The pitch is set here and the tests never turn the rig again; what they compare is its
        // position.
        rig->transform().setRotation(Quat::euler(kPitch, 0, 0));
        framing = rig->sceneObject().addComponent<FrameFinalFight>();
        for (Vec3 at : enemies) {
            auto enemy = RunFixture::makeEnemy("FinalEnemies", at);
            giveBox(enemy, {0.6f, 1.4f, 0.6f});
            level.record->Finalenemies.push_back(enemy);
        }
    }
    // The corners of the final enemies' and arrows' boxes that the rig's view shows outside the area below the HUD.
    int cornersOutside() const {
        Vec3 eye = rig->transform().position();
        // An independent projection through the rig's own position and rotation, so the result
        // does not rest on the framing code's own arithmetic.
        ViewShape shape{55, 1080.0f / 1920.0f};
        // The area keeps the full width and takes the HUD band off the top: a band of 0.2 would
        // leave y from 0 to 0.8.
        ScreenArea belowHud{0, 1, 0, 1 - framing->hudBand};
        int outside = 0;
        // A copy, so that appending the arrows leaves the record's own list alone.
        std::vector<Ref<SceneObject>> shown = level.record->Finalenemies;
        shown.insert(shown.end(), level.adder->arrows.begin(), level.adder->arrows.end());
        // Every object listed must still have its model, because the bounds are used without
        // asking whether there are any.
        for (auto& o : shown)
            for (const Vec3& c : hierarchyBounds(*o)->corners()) {
                auto at = screenFraction(c, eye, rig->transform().rotation(), shape);
                // A corner without a screen position counts as outside. The small tolerance
                // accepts corners that a tight framing puts right on the border.
                if (!at || !belowHud.contains(*at, 1e-4f)) ++outside;
            }
        return outside;
    }
    // Nothing left to frame: no final enemy, and arrows without models (the rig's follow target lives on).
    void clearModels() {
        // The list is emptied as well as the objects destroyed, so that the record holds no
        // entries for enemies that are gone.
        for (auto& o : level.record->Finalenemies) World::get().destroyImmediate(o);
        level.record->Finalenemies.clear();
        for (auto& arrow : level.adder->arrows) World::get().destroyImmediate(arrow->findChild("Model"));
    }

    // As a member with an initializer, the level is complete before the constructor body runs,
    // which takes its arrows, cameras and record from it.
    RunFixture level{3};
    Ref<VirtualCamera> rig;
    Ref<FrameFinalFight> framing;
};

TEST(FrameFinalFightTest, ShowsEveryFinalEnemyAndArrowBelowTheHudHoweverManyRowsStand) {
    struct Layout {
        const char* what;
        std::vector<Vec3> enemies;
    };
    // The layouts vary one thing each: a plain row at z 6, the same row with more enemies back to
    // z 12, and a group standing wholly to the right of the swarm's centre.
    const Layout layouts[] = {
        {"one row", {{-0.8f, 0, 6}, {0, 0, 6}, {0.8f, 0, 6}}},
        {"rows in depth", {{-0.8f, 0, 6}, {0, 0, 6}, {0.8f, 0, 6}, {-0.8f, 0, 8}, {0.8f, 0, 10}, {0, 0, 12}}},
        {"off to one side", {{1.5f, 0, 7}, {2.5f, 0, 7}}},
    };
    std::vector<float> heights;
    for (const Layout& layout : layouts) {
        SCOPED_TRACE(layout.what);
        // Each layout builds a whole level, so the state of the previous one is cleared before the
        // next Fight is constructed.
        ProcessState::reset();
        Fight fight(layout.enemies);
        runFrames(1);
        EXPECT_EQ(fight.cornersOutside(), 0);
        EXPECT_EQ(fight.rig->transform().position(), *fight.framing->framing())
            << "going live, it stands on the framing";
        heights.push_back(fight.rig->transform().position().y);
    }
    // Entries 0 and 1 are the first two layouts in order; inserting a layout before them changes
    // what is compared here.
    EXPECT_GT(heights[1], heights[0] + 0.5f) << "rows in depth: the rig rises to see over them";
}

TEST(FrameFinalFightTest, FollowsAMovingFightWithItsDamping) {
    Fight fight({{0, 0, 6}});
    auto& rig = *fight.rig;
    runFrames(1);
    Vec3 start = rig.transform().position();
    fight.level.adder->sceneObject().transform().setPosition({0, 0, 3});  // the swarm closes in
    runFrames(1);
    // The target is read after the swarm has moved; the rig is then compared with both its old
    // place and this new one.
    Vec3 target = *fight.framing->framing();
    Vec3 moved = rig.transform().position();
    EXPECT_GT(moved.z, start.z);
    EXPECT_LT(moved.z, target.z) << "part of the way in one frame";
    // Damping is in seconds and a second is 60 frames. The cast drops any fraction, so one frame
    // is added: a damping of 0.5 would run 31 frames.
    runFrames(int(fight.framing->damping * 60) + 1);
    // The tolerance is one percent of the whole move, so a target 2 units further on would allow
    // 0.02.
    EXPECT_NEAR(rig.transform().position().z, target.z, 0.01f * (target.z - start.z));
}

TEST(FrameFinalFightTest, OnceDecidedItLetsTheSwarmGoAndWithNothingToFrameItHolds) {
    Fight fight({{0, 0, 6}, {0.8f, 0, 6}});
    auto& rig = *fight.rig;
    runFrames(1);
    fight.level.record->isWon = true;
    // Taken before the swarm moves and with isWon already set. If arrows still counted, sending
    // them to z 40 would change the framing and the next comparison would fail.
    auto enemiesOnly = fight.framing->framing();
    fight.level.adder->sceneObject().transform().setPosition({0, 0, 40});  // the swarm flies on
    EXPECT_EQ(fight.framing->framing(), enemiesOnly);
    // One second of frames lets the damped rig settle on the enemies-only framing.
    runFrames(60);
    EXPECT_NEAR(distance(rig.transform().position(), *enemiesOnly), 0, 1e-3f);

    fight.clearModels();
    // The position is read before any frame runs without models. The rig still has a follow
    // target, so a framing that merely gave up would let it slide onto that arrow.
    Vec3 held = rig.transform().position();
    runFrames(3);
    EXPECT_FALSE(fight.framing->framing());
    EXPECT_EQ(rig.transform().position(), held) << "not on the first arrow it follows";
}

}  // namespace
}  // namespace quiver
