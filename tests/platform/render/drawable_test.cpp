// Renderers' materials: own instances versus the shared asset, copies of
// renderers, and the list of live renderers the frame renderer walks.

#include "platform/render/drawable.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/core/world.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/skinned_mesh_renderer.h"
#include "support/recorder.h"

namespace quiver {
namespace {

const Color kWhite{1, 1, 1, 1};
const Color kRed{1, 0, 0, 1};
const Color kBlue{0, 0, 1, 1};

// Only addresses are compared and the pointer is never followed, so this can also be asked about a
// renderer that has already been destroyed.
bool listed(const Drawable* d) {
    auto& all = Drawable::all();
    return std::find(all.begin(), all.end(), d) != all.end();
}

// Two enemies whose models share one material asset.
class SharedMaterialTest : public testing::Test {
protected:
    void SetUp() override {
        asset = std::make_shared<Material>("Flat", "Enemy");
        asset->setColor("_Color", kWhite);
        first = World::get().create("first")->addComponent<SkinnedMeshRenderer>();
        second = World::get().create("second")->addComponent<SkinnedMeshRenderer>();
        for (auto& r : {first, second}) {
            r->mesh = Mesh::primitive(MeshShape::Capsule);
            // Both slots hold the same pointer, so a colour set on the asset itself would show on
            // both renderers.
            r->sharedMaterials = {asset};
        }
    }
    std::shared_ptr<Material> asset;
    Ref<SkinnedMeshRenderer> first, second;
};

TEST_F(SharedMaterialTest, TintingTheOwnInstanceLeavesTheAssetAndOtherRenderersAlone) {
    // This has to be asked before materials(), because that call gives the renderer its own
    // instance and the answer turns false.
    EXPECT_TRUE(first->usesSharedMaterial(0));
    first->materials()[0]->setColor("_Color", kRed);

    EXPECT_EQ(asset->getColor("_Color"), kWhite);
    EXPECT_EQ(second->drawnMaterial(0), asset);
    EXPECT_TRUE(second->usesSharedMaterial(0));
    EXPECT_FALSE(first->usesSharedMaterial(0));
    EXPECT_EQ(first->drawnMaterial(0)->getColor("_Color"), kRed);
    EXPECT_EQ(first->material(), first->materials()[0]) << "the instance is made once and kept";
}

TEST_F(SharedMaterialTest, EachSlotGetsItsOwnInstance) {
    auto trim = std::make_shared<Material>("Flat", "Trim");
    first->sharedMaterials = {asset, trim, nullptr};
    auto& own = first->materials();
    ASSERT_EQ(own.size(), 3u);
    EXPECT_NE(own[0], asset);
    EXPECT_NE(own[1], trim);
    EXPECT_EQ(own[1]->name, "Trim (Instance)");
    EXPECT_EQ(own[2], nullptr) << "an empty slot stays empty";
}

TEST_F(SharedMaterialTest, ReplacingTheSharedMaterialDropsTheStaleInstance) {
    // Asking for the material here makes a red instance of the old asset; without it there would
    // be nothing stale to drop.
    first->material()->setColor("_Color", kRed);
    auto other = std::make_shared<Material>("Flat", "Other");
    other->setColor("_Color", kBlue);
    // Only the list element is assigned and no method is called, so the renderer has to find the
    // mismatch itself when it is next asked for a material.
    first->sharedMaterials[0] = other;

    // The order matters: material() on the next line makes a new instance, after which
    // drawnMaterial(0) would no longer be the asset.
    EXPECT_EQ(first->drawnMaterial(0), other) << "drawn with the new asset until an own copy is asked for";
    EXPECT_EQ(first->material()->getColor("_Color"), kBlue);
    EXPECT_NE(first->material(), other);
}

TEST_F(SharedMaterialTest, ACopiedRendererLooksLikeTheOriginalButTintsOnItsOwn) {
    auto original = first->object();
    first->material()->setColor("_Color", kRed);
    auto copy = World::get().instantiate(original)->getComponent<SkinnedMeshRenderer>();

    // The copy's shared slot holds the original's red instance, not the white asset, which is why
    // it counts as shared and still looks the same.
    EXPECT_EQ(copy->drawnMaterial(0), first->drawnMaterial(0)) << "draws, and batches, with the original's material";
    EXPECT_TRUE(copy->usesSharedMaterial(0));
    EXPECT_EQ(copy->mesh, first->mesh);
    copy->material()->setColor("_Color", kBlue);
    EXPECT_EQ(first->drawnMaterial(0)->getColor("_Color"), kRed);
    EXPECT_EQ(asset->getColor("_Color"), kWhite);
}

TEST(DrawableTest, ARendererWithoutMaterialsSaysSoWhenAskedForOne) {
    auto r = World::get().create("bare")->addComponent<MeshRenderer>();
    EXPECT_TRUE(r->materials().empty());
    try {
        r->material();
        // FAIL records the failure and returns from the test instead of throwing, so the handler
        // below does not swallow it.
        FAIL() << "expected an error";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "a renderer on 'bare' has no material");
    }
}

TEST(DrawableTest, LiveRenderersAreListedUntilDestroyed) {
    auto& w = World::get();
    auto kept = w.create("kept")->addComponent<MeshRenderer>();
    auto removed = w.create("removed")->addComponent<SkinnedMeshRenderer>();
    auto object = w.create("object");
    auto onObject = object->addComponent<MeshRenderer>();
    // The addresses are taken while all three renderers are alive, so the later checks need
    // nothing from handles to destroyed components.
    Drawable* keptPtr = kept.get();
    Drawable* removedPtr = removed.get();
    Drawable* onObjectPtr = onObject.get();
    // The exact count holds only if no renderer from an earlier test is still alive.
    EXPECT_EQ(Drawable::all().size(), 3u);

    // Two ways out of the list are covered: destroying the component alone, and destroying the
    // object that carries it.
    w.destroy(Ref<Component>(removed));
    w.destroy(object);
    // The list is checked only after a frame has run; nothing here promises that destroy() takes
    // effect at once.
    test::runFrames(1);
    EXPECT_TRUE(listed(keptPtr));
    EXPECT_FALSE(listed(removedPtr));
    EXPECT_FALSE(listed(onObjectPtr));
    EXPECT_EQ(Drawable::all().size(), 1u);
}

}  // namespace
}  // namespace quiver
