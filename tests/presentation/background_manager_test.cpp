/*
 * Checks how a background picks one colour record from its list and puts it on its renderer. Each
 * test builds a background, lets one frame run and then reads the colours back from the material
 * that is really drawn. Tests that depend on the draw reset the process state and seed the
 * generator first, so their results repeat. The shared material asset is kept at hand to show that
 * it is left unchanged.
 */
#include "presentation/background_manager.h"

#include <gtest/gtest.h>

#include <set>

#include "platform/core/process_state.h"
#include "platform/core/random.h"
#include "platform/core/world.h"
#include "support/recorder.h"

namespace quiver {
namespace {

// A grey that matches none of the records' top colours, so a top colour left as authored cannot be
// mistaken for a drawn one.
const Color kAuthoredTop{0.5f, 0.5f, 0.5f, 1};

struct Background {
    std::shared_ptr<Material> asset = std::make_shared<Material>("Gradient", "Sky");
    Ref<MeshRenderer> renderer;

    // Builds the background and runs its first frame.
    explicit Background(std::vector<CustomGradient> gradients) {
        asset->setColor("_ColorTop", kAuthoredTop);
        {
            // The inner scope closes the batch once the mesh, material and gradients are all set,
            // and before the first frame runs.
            World::Batch batch;
            auto object = World::get().create("Background");
            renderer = object->addComponent<MeshRenderer>();
            renderer->mesh = Mesh::primitive(MeshShape::Plane);
            renderer->sharedMaterials = {asset};
            object->addComponent<BackgroundManager>()->gradients = std::move(gradients);
        }
        test::runFrames(1);
    }

    // Reads through the renderer rather than `asset`, so it gives the drawn colour whether the
    // material is shared or the renderer's own.
    Color top() const { return renderer->drawnMaterial(0)->getColor("_ColorTop"); }
    Color mid() const { return renderer->drawnMaterial(0)->getColor("_ColorMid"); }
};

const CustomGradient kDusk{{1, 0.4f, 0.2f, 1}, {0.3f, 0, 0.5f, 1}};
const CustomGradient kSea{{0, 0.6f, 1, 1}, {0, 0.2f, 0.4f, 1}};
const CustomGradient kMint{{0.6f, 1, 0.8f, 1}, {0.1f, 0.5f, 0.3f, 1}};

TEST(BackgroundManagerTest, ASingleRecordIsAlwaysTheOneDrawn) {
    for (uint64_t seed = 1; seed <= 20; ++seed) {
        // The reset comes before the seed, so that the seed is the last thing to touch the
        // generator before the background draws.
        ProcessState::reset();
        Random::seed(seed);
        Background sky({kDusk});
        EXPECT_EQ(sky.top(), kDusk.topColor) << "seed " << seed;
        EXPECT_EQ(sky.mid(), kDusk.botColor) << "seed " << seed;
    }
}

TEST(BackgroundManagerTest, EveryRecordCanBeDrawnAndItsColoursStayTogether) {
    const std::vector<CustomGradient> records{kDusk, kSea, kMint};
    std::set<size_t> drawn;
    for (uint64_t seed = 1; seed <= 60; ++seed) {
        ProcessState::reset();
        Random::seed(seed);
        Background sky(records);
        size_t i = 0;
        while (i < records.size() && !(records[i].topColor == sky.top())) ++i;
        // Has to be an ASSERT: with no match `i` equals the list's size, and the next check would
        // read past its end.
        ASSERT_LT(i, records.size()) << "seed " << seed << ": the top colour is no record's";
        // The record was found by its top colour alone, and the three tops differ, so a bottom
        // colour mixed in from another record fails here.
        EXPECT_EQ(sky.mid(), records[i].botColor) << "seed " << seed;
        drawn.insert(i);
    }
    // With an even draw, the chance that 60 seeds miss one of three records is about 3 x (2/3)^60,
    // below one in a billion.
    EXPECT_EQ(drawn.size(), records.size());
}

TEST(BackgroundManagerTest, TheColoursGoIntoTheRenderersOwnMaterial) {
    Background sky({kSea});
    EXPECT_FALSE(sky.renderer->usesSharedMaterial(0));
    EXPECT_EQ(sky.asset->getColor("_ColorTop"), kAuthoredTop);
    EXPECT_FALSE(sky.asset->hasProperty("_ColorMid"));
}

TEST(BackgroundManagerTest, AnEmptyListKeepsTheMaterialAsAuthored) {
    Background sky({});
    EXPECT_TRUE(sky.renderer->usesSharedMaterial(0));
    EXPECT_EQ(sky.top(), kAuthoredTop);
    EXPECT_FALSE(sky.renderer->drawnMaterial(0)->hasProperty("_ColorMid"));
}

}  // namespace
}  // namespace quiver
