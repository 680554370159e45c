// Model files: what is read from a glTF binary model, and how a broken one is told.

#include "platform/resources/model_file.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "platform/resources/tiny_glb.h"  // tests/platform/resources

namespace quiver {
namespace {

using test::tinyGlb;
using test::TinyGlb;

// Holds for turns about z alone, where the quaternion is (0, 0, sin(a/2), cos(a/2)): atan2 gives
// half the angle. Wave's middle key has z = w = 0.7071, which is 45 degrees, doubled to 90.
float angleAboutZ(Quat q) { return 2 * std::atan2(q.z, q.w) / kDegreesToRadians; }

TEST(ModelFileTest, MeshesKeepTheirPositionsColoursAndSkinWeights) {
    ModelFile file = ModelFile::parse(tinyGlb().bytes(), "models/tiny.glb");
    ASSERT_EQ(file.meshes.size(), 3u);
    const ModelMesh& strip = *file.mesh("Strip");
    EXPECT_EQ(strip.positions.size(), 4u);
    EXPECT_EQ(strip.indices, (std::vector<uint32_t>{0, 1, 2, 0, 2, 3}));
    // The file has no normals. The first triangle's edges (1, 0, 0) and (1, 1, 0) have their cross
    // product along +z, so the index order decides which way the normals point.
    for (Vec3 n : strip.normals) EXPECT_NEAR(distance(n, {0, 0, 1}), 0, 1e-6f) << "made from the faces";

    // Linear 0.5 times the base colour, shown as display values; alpha as it is.
    EXPECT_NEAR(strip.colors[0].r, 0.7354f, 1e-3f);
    // Vertex 0 has linear 0.5 in COLOR_0 and the material has 0.5 in green: 0.25 linear shows as
    // 0.5371. Red is multiplied by 1 and stays 0.5, shown as 0.7354.
    EXPECT_NEAR(strip.colors[0].g, 0.5371f, 1e-3f);
    EXPECT_NEAR(strip.colors[0].a, 0.5f, 1e-6f);
    EXPECT_NEAR(strip.colors[2].g, 0.7354f, 1e-3f) << "white COLOR_0 shows the base colour";
    EXPECT_TRUE(strip.translucent) << "alphaMode BLEND";

    EXPECT_EQ(strip.skin, 0);
    EXPECT_EQ(strip.joints[2], (std::array<uint16_t, 4>{1, 0, 0, 0}));
    // The file stores 1 and 1 for this vertex, a sum of 2, so each is halved. Without that,
    // skinning would add up two full positions.
    EXPECT_EQ(strip.weights[3], (std::array<float, 4>{0.5f, 0.5f, 0, 0})) << "weights are made to sum to one";

    const ModelMesh& card = *file.mesh("Card");
    // -1 means no skin; 0 is a valid index, the one Strip has.
    EXPECT_EQ(card.skin, -1);
    EXPECT_TRUE(card.joints.empty());
    EXPECT_FALSE(card.translucent);
    EXPECT_EQ(card.colors[0], (Color{1, 1, 1, 1})) << "white without COLOR_0 and material";
    EXPECT_EQ(card.coarserBelow, 0.25f);
    EXPECT_EQ(file.mesh("Teapot"), nullptr);
}

TEST(ModelFileTest, NodesSkinsAndAnimations) {
    ModelFile file = ModelFile::parse(tinyGlb().bytes(), "models/tiny.glb");
    EXPECT_EQ(file.nodePath(2), "Rig/Root/Tip");
    EXPECT_EQ(file.nodes[2].translation, (Vec3{0, 1, 0}));
    ASSERT_EQ(file.skins.size(), 1u);
    EXPECT_EQ(file.skins[0].joints, (std::vector<int>{1, 2}));
    // Tip rests at (0, 1, 0), and its inverse bind matrix takes that point to the joint's own
    // origin.
    EXPECT_EQ(file.skins[0].inverseBindMatrices[1].transformPoint({0, 1, 0}), (Vec3{0, 0, 0}));

    ASSERT_EQ(file.animations.size(), 2u);
    const ModelAnimation& wave = file.animations[0];
    EXPECT_EQ(wave.name, "Wave");
    EXPECT_TRUE(wave.loop);
    ASSERT_EQ(wave.tracks.size(), 1u);
    EXPECT_EQ(wave.tracks[0].node, 2);
    EXPECT_EQ(wave.tracks[0].times, (std::vector<float>{0, 0.5f, 1}));
    EXPECT_NEAR(angleAboutZ(wave.tracks[0].rotations[1]), 90, 1e-3f);
    // Wave turns Tip and has no translation channel. The track still has a translation at its
    // keys, filled with the node's own (0, 1, 0), so playing it does not pull the joint to its
    // parent.
    EXPECT_EQ(wave.tracks[0].translations[1], (Vec3{0, 1, 0})) << "a part the animation leaves alone rests";

    const ModelAnimation& drop = file.animations[1];
    EXPECT_FALSE(drop.loop);
    // STEP: held up to a key just before the step, so that the clip's linear moves keep it.
    ASSERT_EQ(drop.tracks[0].times.size(), 3u);
    // Two keys in the file, at 0 and 0.5, become three: the extra one sits just before 0.5 and
    // repeats the first value, so the drop to y -1 falls into a sliver of time instead of being
    // spread over half a second.
    EXPECT_LT(drop.tracks[0].times[1], 0.5f);
    EXPECT_GT(drop.tracks[0].times[1], 0.4999f);
    EXPECT_EQ(drop.tracks[0].translations, (std::vector<Vec3>{{0, 0, 0}, {0, 0, 0}, {0, -1, 0}}));
}

// Each case spoils a freshly built model in one way and expects an error that names the file first
// and then the faulty part.
TEST(ModelFileTest, ABrokenFileIsAnErrorThatSaysWhatIsWrong) {
    struct Case {
        const char* what;
        std::function<std::string(TinyGlb&)> spoil;
        const char* told;
    };
    // Makes a spoiler out of an edit to the JSON. bytes() works out the chunk lengths afterwards,
    // so the container stays well formed and the error has to come from the edited content.
    auto edited = [](std::function<void(nlohmann::json&)> edit) {
        return [edit](TinyGlb& g) {
            edit(g.doc);
            return g.bytes();
        };
    };
    // Cutting at 60 bytes leaves a header that promises more than follows. In the last case
    // accessor 7 holds Wave's three times, set against Drop's two places.
    const Case cases[] = {
        {"not a model", [](TinyGlb&) { return std::string("a text file"); }, "not a glTF binary model"},
        {"cut short", [](TinyGlb& g) { return g.bytes().substr(0, 60); }, "not a glTF binary model"},
        {"accessor past its data", edited([](auto& d) { d["accessors"][0]["count"] = 400; }),
         "mesh 'Strip' primitive 0 POSITION: accessor lies outside its buffer view"},
        {"index past the positions",
         [](TinyGlb& g) {
             // Adds a new accessor instead of changing the shared one, so Strip still reads well
             // and Card is the mesh at fault: index 7 with just 4 positions.
             g.doc["meshes"][1]["primitives"][0]["indices"] =
                 g.accessor(std::vector<uint16_t>{0, 1, 7}, test::kUnsignedShort, "SCALAR", 3);
             return g.bytes();
         },
         "mesh 'Card' primitive 0: an index points past the positions"},
        {"joint the skin lacks", edited([](auto& d) {
             d["skins"][0]["joints"] = {1};
             // Two bind matrices would no longer fit the single joint left. Taking them out leaves
             // the weights on joint 1 as the fault to be found.
             d["skins"][0].erase("inverseBindMatrices");
         }),
         "mesh 'Strip' weights a joint its skin does not have"},
        {"nodes in a ring", edited([](auto& d) { d["nodes"][2]["children"] = {0}; }), "is its own ancestor"},
        {"points", edited([](auto& d) { d["meshes"][1]["primitives"][0]["mode"] = 0; }), "only triangles are read"},
        {"more keys than values", edited([](auto& d) { d["animations"][1]["samplers"][0]["input"] = 7; }),
         "animation 'Drop' channel 0: keys and values do not match"},
    };
    for (const Case& c : cases) {
        // Built anew for each case because the spoilers change the model in place.
        TinyGlb g = tinyGlb();
        try {
            ModelFile::parse(c.spoil(g), "models/tiny.glb");
            ADD_FAILURE() << c.what << ": read without an error";
        } catch (const ModelFileError& e) {
            std::string message = e.what();
            EXPECT_EQ(message.rfind("models/tiny.glb: ", 0), 0u) << c.what << ": " << message;
            EXPECT_NE(message.find(c.told), std::string::npos) << c.what << ": " << message;
        }
    }
}

TEST(ModelFileTest, AFileThatIsNotThereCannotBeRead) {
    // A file that cannot be opened raises the same error type as one that cannot be parsed, so a
    // caller needs one handler for both.
    EXPECT_THROW(ModelFile::read("/nonexistent/tiny.glb", "models/tiny.glb"), ModelFileError);
}

}  // namespace
}  // namespace quiver
