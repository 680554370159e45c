// Model files in scene files: renderers name a model's mesh, animators its
// animations; a missing or broken file is a problem of the scene file.

#include "platform/render/model_mesh.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/anim/animator.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/skinned_mesh_renderer.h"
#include "platform/resources/tiny_glb.h"  // tests/platform/resources
#include "platform/scene_io/platform_components.h"
#include "platform/scene_io/scene_file.h"
#include "support/temp_dir.h"

namespace quiver {
namespace {

namespace fs = std::filesystem;

// Every test starts from a content folder of its own, holding one model that parses and one that
// does not. SceneFiles is shared by the whole process, so SetUp points it at the new folder before
// any scene text is built; the model paths in the scene texts are relative to that folder.
class ModelMeshTest : public testing::Test {
protected:
    fs::path root = test::uniqueTempPath("quiver-model-mesh");
    void SetUp() override {
        registerPlatformComponents();
        fs::remove_all(root);
        fs::create_directories(root / "models");
        std::ofstream(root / "models/tiny.glb", std::ios::binary) << test::tinyGlb().bytes();
        // The first four bytes are the right magic and the rest is no valid header, so the reader
        // has to look past "glTF" to find this file broken.
        std::ofstream(root / "models/broken.glb", std::ios::binary) << "glTF, or so it says";
        SceneFiles::get().setContentRoot(root);
    }
    void TearDown() override { fs::remove_all(root); }
};

TEST_F(ModelMeshTest, RenderersAndAnimatorsNameAModelsParts) {
    auto roots = SceneFiles::get().buildSceneText("s.json", R"({"objects": [
      {"name": "Card", "components": [{"type": "MeshRenderer", "mesh": "models/tiny.glb#Card"}]},
      {"name": "Again", "components": [{"type": "MeshRenderer", "mesh": "models/tiny.glb#Card"}]},
      {"name": "Enemy", "components": [{"type": "Animator", "model": "models/tiny.glb", "startClip": "Wave"}],
       "children": [{"name": "Model", "components": [{"type": "SkinnedMeshRenderer", "mesh": "models/tiny.glb"}]}]}
    ]})");
    auto card = roots[0]->getComponent<MeshRenderer>()->mesh;
    EXPECT_EQ(card->name, "models/tiny.glb#Card");
    EXPECT_EQ(roots[1]->getComponent<MeshRenderer>()->mesh, card) << "one mesh, shared, so they batch";
    ASSERT_TRUE(card->coarser) << "Card_LOD1 is its coarser level";
    // Card has two triangles and Card_LOD1 one, so a count of 1 shows that the linked level is the
    // other mesh and not Card again.
    EXPECT_EQ(card->coarser->triangleCount(), 1u);
    // Comes from Card's extras in the built model, not from the scene text.
    EXPECT_EQ(card->coarserBelow, 0.25f);

    auto skinned = roots[2]->child(0)->getComponent<SkinnedMeshRenderer>()->mesh;
    EXPECT_EQ(skinned->name, "models/tiny.glb#Strip") << "the file's first mesh";
    ASSERT_TRUE(skinned->skin);
    // The skin lists nodes 1 and 2 by number; the mesh keeps them as name paths from the file's
    // root node, which can be looked up among scene objects.
    EXPECT_EQ(skinned->skin->jointPaths, (std::vector<std::string>{"Rig/Root", "Rig/Root/Tip"}));
    EXPECT_FALSE(skinned->coarser) << "a skinned mesh has no coarser levels";
    auto animator = roots[2]->getComponent<Animator>();
    EXPECT_EQ(animator->model->clips.size(), 2u);
    EXPECT_EQ(animator->startClip, "Wave");
}

TEST_F(ModelMeshTest, AMissingOrBrokenModelIsAProblemOfTheSceneFile) {
    const std::pair<const char*, const char*> cases[] = {
        {R"({"type": "MeshRenderer", "mesh": "models/none.glb"})",
         "s.json: /objects/0/components/0/mesh: no file \"models/none.glb\" in content/"},
        {R"({"type": "MeshRenderer", "mesh": "../tiny.glb#Card"})",
         "s.json: /objects/0/components/0/mesh: path \"../tiny.glb\" leaves content/"},
        {R"({"type": "MeshRenderer", "mesh": "models/tiny.glb#Teapot"})",
         "s.json: /objects/0/components/0/mesh: models/tiny.glb has no mesh 'Teapot' (it has Strip, Card, Card_LOD1)"},
        {R"({"type": "MeshRenderer", "mesh": "models/broken.glb"})",
         "s.json: /objects/0/components/0/mesh: models/broken.glb: not a glTF binary model"},
        {R"({"type": "Animator", "model": "models/broken.glb"})",
         "s.json: /objects/0/components/0/model: models/broken.glb: not a glTF binary model"},
    };
    for (auto& [component, message] : cases) {
        // The component under test is the first of the first object, so each expected message
        // starts at /objects/0/components/0 and ends its path with the key at fault: mesh for a
        // renderer, model for an animator.
        std::string text = std::string(R"({"objects": [{"components": [)") + component + "]}]}";
        try {
            SceneFiles::get().buildSceneText("s.json", text);
            ADD_FAILURE() << component;
        } catch (const SceneLoadError& e) {
            // rfind from position 0 can match at the start alone, which makes this a prefix test:
            // a problem may say more after the expected text. Just the first problem is compared.
            EXPECT_EQ(e.problems.front().rfind(message, 0), 0u) << e.problems.front();
        }
    }
}

}  // namespace
}  // namespace quiver
