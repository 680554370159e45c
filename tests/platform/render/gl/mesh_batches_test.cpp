/*
 * Checks how MeshBatches::collect() sorts the live renderers of the world into opaque batches,
 * backgrounds, blended instances and shadows. The tests place renderers with the fixture's
 * renderer() helper, call collect() and read the lists it left in the shared batches member.
 * Batches are told apart by the address of mesh and material. The optional arguments add work: a
 * frustum leaves out what lies outside it, a view detail picks mesh levels, sorts by depth and
 * fades, and a shadow plane gathers casters. A change to a renderer shows only after the next
 * collect().
 */
#include "platform/render/gl/mesh_batches.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "platform/core/process_state.h"
#include "platform/core/world.h"
#include "platform/render/gl/view_projection.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/skinned_mesh_renderer.h"

namespace quiver {
namespace {

class MeshBatchesTest : public ::testing::Test {
protected:
    // Puts a renderer of type R on a new object. A null mesh is passed on as it is, while a null
    // material leaves sharedMaterials as the component was created with.
    template <class R = MeshRenderer>
    Ref<R> renderer(std::shared_ptr<const Mesh> mesh, std::shared_ptr<Material> material, Vec3 at = {}) {
        auto object = World::get().create("R");
        object->transform().setPosition(at);
        auto r = object->template addComponent<R>();
        r->mesh = std::move(mesh);
        if (material) r->sharedMaterials = {std::move(material)};
        return r;
    }

    // Compares by address, so an equal copy of a mesh or material does not match. A missing batch
    // gives 0 and so fails an expected count.
    size_t instancesOf(const Mesh* mesh, const Material* material) {
        for (auto& b : batches.batches())
            if (b.mesh.get() == mesh && b.material.get() == material) return b.instances.size();
        return 0;
    }

    std::shared_ptr<const Mesh> box = Mesh::primitive(MeshShape::Box);
    std::shared_ptr<const Mesh> cone = Mesh::primitive(MeshShape::Cone);
    std::shared_ptr<Material> red = std::make_shared<Material>("Flat", "red");
    std::shared_ptr<Material> blue = std::make_shared<Material>("Flat", "blue");
    MeshBatches batches;
};

// Nine renderers are to be drawn, in four batches: five red boxes, a blue box, two red cones (one
// of them skinned) and a tinted box. The others stay out for an inactive object or parent, a
// disabled component, no mesh, no material, or belonging to a template.
TEST_F(MeshBatchesTest, OneBatchPerMeshAndDrawnMaterialOfLiveRenderersOnly) {
    red->setColor("_Color", {1, 0, 0, 1});
    for (int i = 0; i < 5; ++i) renderer(box, red);
    renderer(box, blue);
    renderer(cone, red);
    renderer<SkinnedMeshRenderer>(cone, red);
    auto tinted = renderer(box, red);
    // material() gives this renderer a material of its own, so the new colour must not reach the
    // other red boxes, and the tinted box needs a separate batch.
    tinted->material()->setColor("_Color", {0, 1, 0, 1});
    renderer(box, red)->sceneObject().setActive(false);
    renderer(box, red)->setEnabled(false);
    renderer(nullptr, red);
    renderer(box, nullptr);
    auto parent = World::get().create("Inactive parent");
    renderer(box, red)->sceneObject().setParent(parent);
    parent->setActive(false);
    World::get().createTemplate("Template")->addComponent<MeshRenderer>()->mesh = box;

    batches.collect();
    EXPECT_EQ(batches.batches().size(), 4u);
    EXPECT_EQ(instancesOf(box.get(), red.get()), 5u);
    EXPECT_EQ(instancesOf(box.get(), blue.get()), 1u);
    EXPECT_EQ(instancesOf(cone.get(), red.get()), 2u);
    EXPECT_EQ(instancesOf(box.get(), tinted->material().get()), 1u);
    EXPECT_EQ(batches.instanceCount(), 9u);
    for (auto& b : batches.batches()) {
        const float* c = b.instances[0].color;
        if (b.material == red) {
            EXPECT_EQ((Color{c[0], c[1], c[2], c[3]}), (Color{1, 0, 0, 1}));
        }
        if (b.material == blue) {
            EXPECT_EQ((Color{c[0], c[1], c[2], c[3]}), (Color{1, 1, 1, 1})) << "unset: white";
        }
        if (b.material == tinted->material()) {
            EXPECT_EQ((Color{c[0], c[1], c[2], c[3]}), (Color{0, 1, 0, 1}));
        }
    }
}

TEST_F(MeshBatchesTest, InstancesCarryWorldTransformsAndBatchesFollowChanges) {
    auto parent = World::get().create("Parent");
    parent->transform().setPosition({10, 0, 0});
    parent->transform().setLocalScale({2, 2, 2});
    auto child = renderer(box, red);
    child->sceneObject().setParent(parent, false);
    child->transform().setLocalPosition({1, 2, 3});
    batches.collect();
    ASSERT_EQ(batches.batches().size(), 1u);
    // The matrix is stored row by row, four floats to a row, with the translation at indices 3, 7
    // and 11. Under the parent's scale of 2, y is 0 + 2 * 2 = 4 and z is 0 + 2 * 3 = 6. The
    // pointer leads into the batch, so it is read before the next collect().
    const float* rows = batches.batches()[0].instances[0].modelRows;
    EXPECT_FLOAT_EQ(rows[3], 12);  // x: 10 + 2 * 1
    EXPECT_FLOAT_EQ(rows[7], 4);
    EXPECT_FLOAT_EQ(rows[11], 6);
    EXPECT_FLOAT_EQ(rows[0], 2);

    red->setColor("_Color", {0, 0, 1, 1});
    child->sharedMaterials = {blue};
    batches.collect();
    ASSERT_EQ(batches.batches().size(), 1u);
    EXPECT_EQ(batches.batches()[0].material, blue);
    World::get().destroyImmediate(child->object());
    batches.collect();
    EXPECT_TRUE(batches.batches().empty());
}

// A renderer with a Gradient material goes to backgrounds() with or without a mesh, so two are
// expected there and only the red box makes a batch.
TEST_F(MeshBatchesTest, AGradientMaterialIsTheBackgroundNotAMesh) {
    auto sky = std::make_shared<Material>("Gradient", "sky");
    renderer(Mesh::primitive(MeshShape::Plane), sky);
    renderer(nullptr, sky);
    renderer(box, red);
    batches.collect();
    EXPECT_EQ(batches.backgrounds().size(), 2u);
    EXPECT_EQ(batches.batches().size(), 1u);
}

TEST_F(MeshBatchesTest, RenderersWhollyOutsideTheViewAreLeftOut) {
    View view;
    view.position = {0, 0, 0};
    view.rotation = Quat::identity();
    view.fieldOfView = 90;
    view.farPlane = 100;
    // At 90 degrees and a square picture the view reaches as far sideways as it is deep, so at z =
    // 10 its right edge is x = 10. A unit box at x = 10.6 starts at 10.1 and its back at z = 10.5
    // still reaches in. At x = 13 it starts at 12.5 and misses, but scaled by 6 it starts at 10.
    Frustum frustum(ViewProjection(view, {100, 100}).matrix());
    struct Case {
        Vec3 at;
        float scale;
        bool drawn;
    };
    std::vector<Case> cases = {
        {{0, 0, 10}, 1, true},      // ahead
        {{0, 0, -10}, 1, false},    // behind
        {{10.6f, 0, 10}, 1, true},  // centre just outside the right edge, the box still reaching in
        {{13, 0, 10}, 1, false},    // wholly to the right
        {{13, 0, 10}, 6, true},     // the same place, big enough to reach in
        {{0, 0, 100.5f}, 1, true},  // straddling the far plane
        {{0, 0, 102}, 1, false},    // beyond it
    };
    std::vector<Ref<MeshRenderer>> renderers;
    for (auto& c : cases) {
        renderers.push_back(renderer(box, red, c.at));
        renderers.back()->transform().setLocalScale({c.scale, c.scale, c.scale});
    }
    batches.collect(&frustum);
    size_t expectedDrawn = 0;
    for (auto& c : cases) expectedDrawn += c.drawn;
    EXPECT_EQ(batches.instanceCount(), expectedDrawn);
    EXPECT_EQ(batches.culledCount(), cases.size() - expectedDrawn);
    // The totals would still agree if two cases were wrong in opposite ways, so each box is
    // collected again with the others disabled.
    for (size_t i = 0; i < cases.size(); ++i) {
        for (auto& r : renderers) r->setEnabled(false);
        renderers[i]->setEnabled(true);
        batches.collect(&frustum);
        EXPECT_EQ(batches.instanceCount(), cases[i].drawn ? 1u : 0u) << i;
    }
}

// The size on screen is radius times scale over depth: 0.5 / 5 = 0.1 keeps the finest level, 0.5 /
// 15 = 0.033 takes the middle one and 0.5 / 40 = 0.0125 the coarsest. Doubling the scale at 40
// gives 0.025, the middle level again. With the eye inside the bounds, or the mesh behind it, the
// finest is expected.
TEST_F(MeshBatchesTest, EachRendererDrawsTheLevelItsSizeOnTheScreenCallsFor) {
    auto arrow = Mesh::primitive(MeshShape::Arrow);  // bounding radius 0.5
    ViewDetail detail{{0, 0, 0}, {0, 0, 1}, 1};      // a 90 degree view: radius / depth of its height
    struct Case {
        Vec3 at;
        float scale;
        const Mesh* drawn;
    };
    std::vector<Case> cases = {
        {{0, 0, 5}, 1, arrow.get()},                     // a tenth of the height
        {{0, 0, 15}, 1, arrow->coarser.get()},           // a thirtieth
        {{0, 0, 40}, 1, arrow->coarser->coarser.get()},  // an eightieth: the outline
        {{0, 0, 40}, 2, arrow->coarser.get()},           // as far, twice as big
        {{0, 0, 0.3f}, 1, arrow.get()},                  // around the eye
        {{0, 0, -40}, 1, arrow.get()},                   // behind it
    };
    for (auto& c : cases) renderer(arrow, red, c.at)->transform().setLocalScale({c.scale, c.scale, c.scale});
    batches.collect(nullptr, &detail);
    // Cases share levels, so the counts are summed per mesh: three finest, two middle, one
    // outline.
    std::map<const Mesh*, size_t> expected;
    for (auto& c : cases) ++expected[c.drawn];
    for (auto& [mesh, count] : expected) EXPECT_EQ(instancesOf(mesh, red.get()), count) << mesh->name;
    EXPECT_EQ(batches.batches().size(), 3u) << "one batch per level";

    batches.collect();
    EXPECT_EQ(instancesOf(arrow.get(), red.get()), cases.size()) << "without a view's detail, the finest";
}

// Depth counts from the eye at z = -10, so the boxes lie 19, 12, 7 and 15 units away and the one
// at z = -3 comes first.
TEST_F(MeshBatchesTest, WithAViewEachBatchIsDrawnNearestFirst) {
    for (float z : {9.0f, 2.0f, -3.0f, 5.0f}) renderer(box, red, {0, 0, z});
    ViewDetail detail{{0, 0, -10}, {0, 0, 1}, 1};
    batches.collect(nullptr, &detail);
    std::vector<float> order;
    for (auto& instance : batches.batches().at(0).instances) order.push_back(instance.modelRows[11]);
    EXPECT_EQ(order, (std::vector<float>{-3, 2, 5, 9}));
}

// Each frame starts from the order of the frame before: it must come out nearest first whatever changed since,
// and back in the order gathered once the view's detail is gone.
TEST_F(MeshBatchesTest, TheNearestFirstOrderFollowsTheRenderersFromFrameToFrame) {
    // The steps refer to boxes by index, so a destroyed one keeps its place here: 0 is moved, 1
    // destroyed, 2 hidden and later shown, 3 stays at z = 5, and 4 is the one added at z = 3.
    std::vector<Ref<MeshRenderer>> boxes;
    for (float z : {9.0f, 2.0f, -3.0f, 5.0f}) boxes.push_back(renderer(box, red, {0, 0, z}));
    ViewDetail detail{{0, 0, -10}, {0, 0, 1}, 1};
    auto depths = [&] {
        std::vector<float> order;
        for (auto& batch : batches.batches())
            for (auto& instance : batch.instances) order.push_back(instance.modelRows[11]);
        return order;
    };
    struct Step {
        const char* change;
        std::function<void()> apply;
        bool withDetail;
        std::vector<float> expected;
    };
    // Each step starts from the world and the batches that the one before left, so the steps can't
    // be reordered or run alone.
    std::vector<Step> steps = {
        {"nothing", [] {}, true, {-3, 2, 5, 9}},
        {"one moved",
         [&] {
             boxes[0]->transform().setPosition({0, 0, -5});
         },
         true,
         {-5, -3, 2, 5}},
        {"one more",
         [&] {
             boxes.push_back(renderer(box, red, {0, 0, 3}));
         },
         true,
         {-5, -3, 2, 3, 5}},
        {"one gone", [&] { World::get().destroyImmediate(boxes[1]->object()); }, true, {-5, -3, 3, 5}},
        {"one hidden", [&] { boxes[2]->sceneObject().setActive(false); }, true, {-5, 3, 5}},
        {"no view: in the order gathered",
         [&] {
             boxes[0]->transform().setPosition({0, 0, 7});
         },
         false,
         {}},
        {"the view back", [] {}, true, {3, 5, 7}},
        {"all gone",
         [&] {
             World::get().destroyImmediate(boxes[0]->object());
             World::get().destroyImmediate(boxes[3]->object());
             World::get().destroyImmediate(boxes[4]->object());
         },
         true,
         {}},
        {"one back", [&] { boxes[2]->sceneObject().setActive(true); }, true, {-3}},
    };
    for (Step& step : steps) {
        step.apply();
        batches.collect(nullptr, step.withDetail ? &detail : nullptr);
        // Without a detail the order is that of Drawable::all(), so the expected depths are read
        // from it once the step has been applied, leaving out the hidden box.
        if (!step.withDetail)
            for (Drawable* d : Drawable::all())
                if (d->component().isActiveAndEnabled())
                    step.expected.push_back(d->component().transform().position().z);
        EXPECT_EQ(depths(), step.expected) << step.change;
    }
}

// An alpha below 1 or the transparent flag makes a material blended. Blending mixes with what is
// already drawn behind, so the list runs farthest first across materials: at depths 19, 17, 15 and
// 12 the marked box falls between two glass ones, and each entry names its own batch.
TEST_F(MeshBatchesTest, BlendedMaterialsAreListedApartFarthestFirst) {
    auto glass = std::make_shared<Material>("Flat", "glass");
    glass->setColor("_Color", {0, 0, 1, 0.5f});
    auto marked = std::make_shared<Material>("Flat", "marked");
    marked->transparent = true;
    red->setColor("_Color", {1, 0, 0, 1});
    for (float z : {2.0f, 9.0f, 5.0f}) renderer(box, glass, {0, 0, z});
    renderer(box, marked, {0, 0, 7});
    renderer(box, red, {0, 0, 3});
    ViewDetail detail{{0, 0, -10}, {0, 0, 1}, 1};
    batches.collect(nullptr, &detail);
    EXPECT_EQ(batches.instanceCount(), 1u) << "only the opaque one among the batches";
    ASSERT_EQ(batches.blended().size(), 4u);
    std::vector<float> order;
    for (const BlendedInstance& b : batches.blended()) order.push_back(b.instance->modelRows[11]);
    EXPECT_EQ(order, (std::vector<float>{9, 7, 5, 2}));
    EXPECT_EQ(batches.blended()[1].batch->material, marked);
    EXPECT_FLOAT_EQ(batches.blended()[0].instance->color[3], 0.5f) << "the alpha reaches the shader";
}

// The mesh's flag alone is enough: red is opaque here, as the plain box shows.
TEST_F(MeshBatchesTest, ATranslucentMeshDrawsBlendedWhateverItsMaterial) {
    auto pane = std::make_shared<Mesh>(*box);
    pane->translucent = true;
    renderer(pane, red, {0, 0, 2});
    renderer(box, red, {0, 0, 4});
    batches.collect();
    EXPECT_EQ(batches.instanceCount(), 1u) << "the plain box, opaque";
    ASSERT_EQ(batches.blended().size(), 1u);
    EXPECT_EQ(batches.blended()[0].batch->mesh, pane);
}

// With nearFade {2, 4} a blended renderer is gone below 2 units and whole beyond 4. At 3, halfway,
// the glass alpha of 0.5 is halved to 0.25.
TEST_F(MeshBatchesTest, ABlendedRendererFadesAsTheEyeNearsTheMiddleOfItsBounds) {
    const Vec3 eye{0, 0, -10};
    ViewDetail detail{eye, {0, 0, 1}, 1};
    auto glass = std::make_shared<Material>("Flat", "glass");
    glass->setColor("_Color", {1, 1, 1, 0.5f});
    glass->nearFade = {2, 4};
    red->nearFade = {2, 4};
    // A pane whose box lies 3 units nearer the eye than its origin.
    auto nearer = std::make_shared<Mesh>(*box);
    // With the origin 6 units away, the middle of the box is at 6 - 3 = 3, so it fades like the
    // case at 3.
    for (Vec3& p : nearer->positions) p.z -= 3;
    struct Case {
        const char* name;
        std::shared_ptr<const Mesh> mesh;
        float distance;  // of the renderer's origin from the eye
        float alpha;     // drawn; below 0: left out
    };
    const Case cases[] = {
        {"far: whole", box, 6, 0.5f},
        {"between: eased", box, 3, 0.25f},
        {"near: gone", box, 1.5f, -1},
        {"its box's middle counts, not its origin", nearer, 6, 0.25f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Removes the renderer of the case before, which would otherwise be listed too.
        ProcessState::reset();
        renderer(c.mesh, glass, eye + Vec3{0, 0, c.distance});
        batches.collect(nullptr, &detail);
        if (c.alpha < 0) {
            EXPECT_TRUE(batches.blended().empty());
        } else {
            ASSERT_EQ(batches.blended().size(), 1u);
            EXPECT_NEAR(batches.blended()[0].instance->color[3], c.alpha, 1e-5f);
        }
        // Collecting the same renderer without a detail must bring back the full alpha, even for
        // the one just left out, so the fade must not stick to the material.
        batches.collect();
        ASSERT_EQ(batches.blended().size(), 1u) << "without a view, no fade";
        EXPECT_FLOAT_EQ(batches.blended()[0].instance->color[3], 0.5f);
    }
    ProcessState::reset();
    renderer(box, red, eye + Vec3{0, 0, 1.5f});
    batches.collect(nullptr, &detail);
    EXPECT_EQ(batches.instanceCount(), 1u) << "an opaque renderer does not fade";
}

TEST_F(MeshBatchesTest, CastersShadowWhatLiesAtThePlaneAndNothingElse) {
    auto ground = std::make_shared<Material>("Flat", "ground");
    auto floor = renderer(box, ground, {0, -0.05f, 0});
    // A height of 0.1 around y = -0.05 puts the floor's top at y = 0, where the two unit boxes
    // centred at y = 0.5 stand.
    floor->transform().setLocalScale({4, 0.1f, 4});
    renderer(box, red, {0, 0.5f, 0});
    auto glass = std::make_shared<Material>("Flat", "glass");
    glass->setColor("_Color", {1, 1, 1, 0.5f});
    renderer(box, glass, {1, 0.5f, 0});
    ShadowPlane plane;

    batches.collect(nullptr, nullptr, &plane);
    EXPECT_EQ(batches.shadows().size(), 1u) << "the opaque box casts, the blended one does not";
    for (const MeshBatch& b : batches.batches()) EXPECT_EQ(b.receivesShadow, b.material == ground) << b.material->name;

    red->castsShadow = false;
    batches.collect(nullptr, nullptr, &plane);
    EXPECT_TRUE(batches.shadows().empty()) << "a material that casts none";
    // Each condition is put back before the next is tried, so that an empty shadow list has a
    // single cause.
    red->castsShadow = true;

    floor->setEnabled(false);
    batches.collect(nullptr, nullptr, &plane);
    EXPECT_TRUE(batches.shadows().empty()) << "nothing at the plane to fall on";
    floor->setEnabled(true);
    batches.collect();
    EXPECT_TRUE(batches.shadows().empty()) << "without a shadow plane";
}

}  // namespace
}  // namespace quiver
