// Skinning: a joint that turns moves the vertices weighted to it, and the
// renderer poses its own copy of the mesh whenever the joints move.

#include "platform/render/skinned_mesh_renderer.h"

#include <gtest/gtest.h>

#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/render/model_mesh.h"
#include "platform/render/skinning.h"
#include "platform/resources/tiny_glb.h"  // tests/platform/resources
#include "support/recorder.h"

namespace quiver {
namespace {

// Parses the model anew on each call, so two calls give two separate meshes. Tests that compare
// meshes by identity go through restMesh() instead of calling this again.
std::shared_ptr<const Mesh> strip() {
    auto file = std::make_shared<const ModelFile>(ModelFile::parse(test::tinyGlb().bytes(), "models/tiny.glb"));
    return modelMesh(file, "Strip");
}

// A quarter turn about z around the tip joint at (0, 1, 0), as a joint matrix (world times inverse bind).
Mat4 tipTurned() {
    // Read from right to left: the joint is moved to the origin, turned there and put back. Vertex
    // 2 goes from (0.5, 1, 0) to (0.5, 0, 0), then (0, 0.5, 0), then (0, 1.5, 0).
    return Mat4::trs({0, 1, 0}, Quat::euler(0, 0, 90), Vec3::one()) * Mat4::trs({0, -1, 0}, {}, Vec3::one());
}

void expectNear(Vec3 a, Vec3 b, const char* what) { EXPECT_NEAR(distance(a, b), 0, 1e-5f) << what; }

TEST(SkinningTest, ATurnedJointMovesTheVerticesWeightedToIt) {
    auto rest = strip();
    Mesh posed = *rest;
    // The matrices follow the order of the skin's joints: Root first, left as it is, then Tip. The
    // target starts as a copy of the rest mesh, and the pose is computed from the rest mesh, not
    // from what the target held.
    poseMesh(*rest, *rest->skin, {Mat4{}, tipTurned()}, posed);
    expectNear(posed.positions[0], {-0.5f, 0, 0}, "on the root only: stays");
    expectNear(posed.positions[1], {0.5f, 0, 0}, "on the root only: stays");
    expectNear(posed.positions[2], {0, 1.5f, 0}, "on the tip: turned about it");
    // Root leaves this vertex at (-0.5, 1, 0) and Tip alone would take it to (0, 0.5, 0); weights
    // of one half each give the mean, (-0.25, 0.75, 0).
    expectNear(posed.positions[3], {-0.25f, 0.75f, 0}, "half on each: halfway between");
    expectNear(posed.normals[2], {0, 0, 1}, "a turn about z leaves a normal along z");
    expectNear(rest->positions[2], {0.5f, 1, 0}, "the rest mesh is not touched");
}

TEST(SkinningTest, TheInverseOfAPlacementUndoesIt) {
    // The scale of 2 matters: an inverse that merely transposed the rotation part would pass at
    // scale 1 and fail here.
    Mat4 m = Mat4::trs({1, -2, 3}, Quat::euler(10, 20, 30), {2, 2, 2});
    Vec3 p{0.3f, 0.7f, -1.1f};
    expectNear(inverseAffine(m).transformPoint(m.transformPoint(p)), p, "round trip");
}

// Builds the hierarchy the strip's skin expects: Enemy holds Model, which carries the renderer,
// and beside it Rig > Root > Tip. The object names must match the skin's joint paths, as the
// joints are looked up by them below Enemy. Model is created first, so it is child(0) in the tests
// that copy Enemy.
class SkinnedMeshRendererTest : public testing::Test {
protected:
    void SetUp() override {
        enemy = World::get().create("Enemy");
        auto model = World::get().create("Model", enemy);
        renderer = model->addComponent<SkinnedMeshRenderer>();
        renderer->mesh = strip();
        auto rig = World::get().create("Rig", enemy);
        auto root = World::get().create("Root", rig);
        tip = World::get().create("Tip", root);
        // Matches Tip's inverse bind matrix, which moves y down by 1. Unturned, the two cancel out
        // and the strip keeps its rest shape.
        tip->transform().setLocalPosition({0, 1, 0});
    }
    // Vertex 2 hangs on Tip alone, so it shows the joint's turn undiluted. Reading it goes through
    // the renderer's mesh and so brings the pose up to date.
    Vec3 tipCorner() const { return renderer->mesh->positions[2]; }

    Ref<SceneObject> enemy, tip;
    Ref<SkinnedMeshRenderer> renderer;
};

TEST_F(SkinnedMeshRendererTest, PosesItsOwnCopyWhenTheJointsMove) {
    test::runFrames(1);
    EXPECT_NE(renderer->mesh, renderer->restMesh()) << "posed into a mesh of its own";
    expectNear(tipCorner(), {0.5f, 1, 0}, "the rest pose");
    uint32_t revision = renderer->mesh->revision;

    tip->transform().setLocalRotation(Quat::euler(0, 0, 90));
    test::runFrames(1);
    expectNear(tipCorner(), {0, 1.5f, 0}, "follows the turned joint");
    EXPECT_GT(renderer->mesh->revision, revision) << "the frame renderer must upload it again";

    // The revision is taken after the corner was read, with the turned pose already made; any
    // later rise could come from the move alone.
    revision = renderer->mesh->revision;
    enemy->transform().setLocalPosition({5, 0, 2});
    test::runFrames(2);
    EXPECT_EQ(renderer->mesh->revision, revision) << "moving the whole model is no change of pose";
    expectNear(renderer->restMesh()->positions[2], {0.5f, 1, 0}, "the shared mesh is never posed");
}

TEST_F(SkinnedMeshRendererTest, PosesOnlyWhenItsMeshIsReadAndThenAsTheJointsStandNow) {
    test::runFrames(1);
    // This read settles the pose of the first frame, so the count below starts from a mesh that is
    // up to date. Inside the loop nothing may touch renderer->mesh, or each round would pose once
    // more.
    uint32_t revision = renderer->mesh->revision;
    for (int degrees : {30, 60, 90}) {
        tip->transform().setLocalRotation(Quat::euler(0, 0, float(degrees)));
        test::runFrames(1);
    }
    expectNear(tipCorner(), {0, 1.5f, 0}, "the last of the poses nobody read");
    EXPECT_EQ(renderer->mesh->revision, revision + 1) << "posed once, for the read, not once a frame";
}

// Read from the joints, the bounds hold the mesh as each frame poses it, and reading them poses nothing.
TEST_F(SkinnedMeshRendererTest, ItsBoundsHoldThePosedMeshWithoutPosingIt) {
    test::runFrames(1);
    for (int degrees : {0, 45, 90, 180, -60}) {
        tip->transform().setLocalRotation(Quat::euler(0, 0, float(degrees)));
        test::runFrames(1);
        // stored() gives the mesh as it stands, without the posing that reading renderer->mesh
        // sets off. The bounds are taken between two such looks, and the posed vertices are read
        // after both.
        uint32_t revision = renderer->mesh.stored()->revision;
        auto box = renderer->localBounds();
        ASSERT_TRUE(box);
        EXPECT_EQ(renderer->mesh.stored()->revision, revision) << degrees << " degrees: posed for its bounds";
        for (Vec3 p : renderer->mesh->positions) {
            // Just x and y are compared: the strip is flat and its joint turns about z, so z stays
            // 0 at every angle.
            EXPECT_GE(p.x, box->min.x - 1e-5f) << degrees;
            EXPECT_GE(p.y, box->min.y - 1e-5f) << degrees;
            EXPECT_LE(p.x, box->max.x + 1e-5f) << degrees;
            EXPECT_LE(p.y, box->max.y + 1e-5f) << degrees;
        }
    }
}

// A copy standing elsewhere with its joint turned alike takes the same pose; turned otherwise, its own.
TEST_F(SkinnedMeshRendererTest, RenderersWhoseJointsStandAlikeShareAPoseAndNoOther) {
    auto copy = World::get().instantiate(enemy);
    copy->transform().setLocalPosition({40, 3, -7});
    auto copied = copy->child(0)->getComponent<SkinnedMeshRenderer>();
    Ref<SceneObject> copiedTip = copy->findChild("Rig/Root/Tip");
    // At 90 both joints stand alike; at -45 the copy differs while the original still stands at
    // 90, so a pose shared by mistake would give the copy the wrong box.
    for (int degrees : {90, -45}) {
        tip->transform().setLocalRotation(Quat::euler(0, 0, 90));
        copiedTip->transform().setLocalRotation(Quat::euler(0, 0, float(degrees)));
        test::runFrames(1);
        auto box = renderer->localBounds(), copiedBox = copied->localBounds();
        ASSERT_TRUE(box && copiedBox);
        if (degrees == 90) expectNear(copied->mesh->positions[2], {0, 1.5f, 0}, "posed as the original");
        // Both boxes are in their renderer's own space, so the copy's place at (40, 3, -7) does
        // not count. The corner distances are summed, and a near zero sum means the same box.
        bool alike = distance(box->min, copiedBox->min) + distance(box->max, copiedBox->max) < 1e-5f;
        EXPECT_EQ(alike, degrees == 90) << degrees << " degrees";
        for (Vec3 p : copied->mesh->positions) {
            EXPECT_GE(p.x, copiedBox->min.x - 1e-5f) << degrees;
            EXPECT_LE(p.x, copiedBox->max.x + 1e-5f) << degrees;
            EXPECT_GE(p.y, copiedBox->min.y - 1e-5f) << degrees;
            EXPECT_LE(p.y, copiedBox->max.y + 1e-5f) << degrees;
        }
    }
}

TEST_F(SkinnedMeshRendererTest, ACopyStartsFromTheRestMeshAndPosesItsOwn) {
    tip->transform().setLocalRotation(Quat::euler(0, 0, 90));
    test::runFrames(1);
    auto copy = World::get().instantiate(enemy);
    auto copied = copy->child(0)->getComponent<SkinnedMeshRenderer>();
    // Asked before the copy has had a frame: it holds the shared rest mesh and not the original's
    // posed one, although the original was already turned when it was copied.
    EXPECT_EQ(copied->mesh, renderer->restMesh());
    test::runFrames(1);
    EXPECT_NE(copied->mesh, renderer->mesh) << "one posed copy per renderer";
    expectNear(copied->mesh->positions[2], {0, 1.5f, 0}, "posed by the copy's own joints");
}

TEST_F(SkinnedMeshRendererTest, AMissingJointIsToldOnceAndTheMeshDrawnUnposed) {
    LogCapture log;
    // The joint is gone before the first frame, so the renderer never gets a pose. Three frames
    // follow to show that the log gets one line in all and not one per frame.
    World::get().destroyImmediate(tip);
    test::runFrames(3);
    EXPECT_EQ(renderer->mesh, renderer->restMesh());
    EXPECT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(log.contains("joint 'Rig/Root/Tip' of models/tiny.glb#Strip is not below 'Enemy'"));
}

TEST_F(SkinnedMeshRendererTest, AMeshWithoutASkinIsDrawnAsItIs) {
    renderer->mesh = Mesh::primitive(MeshShape::Capsule);
    test::runFrames(2);
    // Relies on Mesh::primitive giving the same mesh for the same shape, so that equality means
    // the renderer made no copy.
    EXPECT_EQ(renderer->mesh, Mesh::primitive(MeshShape::Capsule));
}

}  // namespace
}  // namespace quiver
