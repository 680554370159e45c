// The engine's own components as a level author writes them in scene files.

#include "platform/scene_io/platform_components.h"

#include <gtest/gtest.h>

#include "support/temp_dir.h"

#include <filesystem>
#include <fstream>

#include "platform/anim/animator.h"
#include "platform/anim/particle_effect.h"
#include "platform/camera/virtual_camera.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/skinned_mesh_renderer.h"
#include "platform/resources/resources.h"
#include "platform/resources/tiny_png.h"  // tests/platform/resources
#include "platform/scene_io/scene_file.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/slider.h"

namespace quiver {
namespace {

namespace fs = std::filesystem;

// Gives each test its own content folder with two sprites and one material, and points both
// loaders at it. The scenes can then use content paths like those of a real level, without
// depending on files from the repository.
class PlatformComponentsTest : public testing::Test {
protected:
    fs::path root = test::uniqueTempPath("quiver-platform-components");
    void SetUp() override {
        // Runs again for every test, so registration has to tolerate being repeated in one
        // process.
        registerPlatformComponents();
        fs::remove_all(root);
        // An ofstream doesn't create missing folders, so these must exist before the files are
        // written.
        fs::create_directories(root / "resources/ui");
        fs::create_directories(root / "materials");
        // The stream is a temporary that closes at the end of the statement, so the bytes are on
        // disk before a scene asks for them. The 64 by 32 size is what the sprite's rect is
        // checked against.
        std::ofstream(root / "resources/ui/next.png", std::ios::binary) << test::tinyPng(64, 32);
        std::ofstream(root / "resources/ui/next_pressed.png", std::ios::binary) << test::tinyPng(64, 32);
        std::ofstream(root / "materials/enemy.json") << R"({"shader": "Flat", "colors": {"_Color": [1, 0, 0]}})";
        // Both are reached through get() and keep their root after a test ends, so every SetUp
        // must set it anew; TearDown only deletes the folder.
        SceneFiles::get().setContentRoot(root);
        Resources::get().setContentRoot(root);
    }
    void TearDown() override { fs::remove_all(root); }
};

// Loads one scene with a component of each kind and checks a few values from each, mostly those
// that the loader converts or looks up and doesn't just copy.
TEST_F(PlatformComponentsTest, ServicesLoadFromTheirFieldNames) {
    auto roots = SceneFiles::get().buildSceneText("s.json", R"({"objects": [
      {"id": "body", "name": "Body", "components": [{"type": "RigidBody", "isKinematic": true},
                                                    {"type": "BoxCollider", "isTrigger": true, "size": [1, 2, 3]}]},
      {"name": "Enemy", "components": [
          {"type": "SkinnedMeshRenderer", "mesh": "capsule", "sharedMaterials": ["materials/enemy.json"]},
          {"type": "MeshRenderer", "mesh": "box", "sharedMaterials": ["materials/enemy.json", {"colors": {"_Color": [0, 1, 0, 0.5]}}]},
          {"type": "Animator", "clips": [{"name": "Fall", "relative": true,
              "keys": [{"time": 0}, {"time": 0.5, "rotation": [-90, 0, 0]}]}]},
          {"type": "ParticleEffect", "burstCount": 8, "colors": [[1, 1, 0]]}]},
      {"name": "Cam", "components": [{"type": "VirtualCamera", "priority": 20, "follow": "@body",
                                       "followOffset": [0, 3, -6]}]},
      {"id": "img", "name": "Img", "components": [{"type": "Image", "sprite": "resources/ui/next.png", "fillAmount": 2}]},
      {"name": "Next", "components": [{"type": "Button", "transition": "SpriteSwap", "targetGraphic": "@img",
          "spriteState": {"pressedSprite": "resources/ui/next_pressed.png"}}]},
      {"name": "Bar", "components": [{"type": "Slider", "value": 2.5, "wholeNumbers": true, "maxValue": 100}]}
    ]})");
    auto body = roots[0];
    EXPECT_TRUE(body->getComponent<RigidBody>()->isKinematic);
    EXPECT_EQ(body->getComponent<BoxCollider>()->size(), (Vec3{1, 2, 3}));

    auto enemy = roots[1];
    auto skinned = enemy->getComponent<SkinnedMeshRenderer>();
    auto plain = enemy->getComponent<MeshRenderer>();
    // Guards the index below. The two renderers name the same material file, and comparing the
    // entries compares which asset they hold, not its contents.
    ASSERT_EQ(skinned->sharedMaterials.size(), 1u);
    EXPECT_EQ(skinned->sharedMaterials[0], plain->sharedMaterials[0]) << "one material file is one shared asset";
    // This material is written inline in the scene. With four numbers given, the alpha of 0.5 is
    // kept.
    EXPECT_EQ(plain->sharedMaterials[1]->getColor("_Color"), (Color{0, 1, 0, 0.5f}));
    // The shape name must lead to the same mesh that code gets from Mesh::primitive.
    EXPECT_EQ(skinned->mesh, Mesh::primitive(MeshShape::Capsule));
    ASSERT_EQ(enemy->getComponent<Animator>()->clips.size(), 1u);
    // The first key holds only a time, and it still counts as a key.
    EXPECT_EQ(enemy->getComponent<Animator>()->clips[0].keys.size(), 2u);
    EXPECT_EQ(enemy->getComponent<ParticleEffect>()->burstCount, 8);

    auto cam = roots[2]->getComponent<VirtualCamera>();
    EXPECT_EQ(cam->priority, 20);
    // follow takes the object with the id "body", whereas targetGraphic below takes the Image
    // found on the object "img".
    EXPECT_EQ(cam->follow, body);

    auto image = roots[3]->getComponent<Image>();
    // The sprite is named after its file, without folder or extension.
    EXPECT_EQ(image->sprite->name, "next");
    EXPECT_EQ(image->sprite->rect.width, 64);
    // The scene writes 2, so the value has gone through the component's own limit and not straight
    // into a member.
    EXPECT_EQ(image->fillAmount(), 1) << "the fill amount is clamped as it loads";
    auto button = roots[4]->getComponent<Button>();
    EXPECT_EQ(button->transition, ButtonTransition::SpriteSwap);
    EXPECT_EQ(button->targetGraphic, image);
    EXPECT_EQ(button->spriteState.pressedSprite->name, "next_pressed");
    // The scene writes the value ahead of wholeNumbers and maxValue. Setting it in that order
    // would limit 2.5 by the slider's initial range and mode; set last, it becomes the whole
    // number 2 within a maximum of 100.
    EXPECT_EQ(roots[5]->getComponent<Slider>()->value(), 2) << "range and mode are set before the value";
}

// Values with the right JSON type but no meaning for the component. The messages list the accepted
// names where there is a fixed set, and a missing file is told apart from a path that leaves the
// content folder. For an inline material the place goes on into it, down to colors/_Color.
TEST_F(PlatformComponentsTest, BadServiceValuesAreReported) {
    const std::pair<const char*, const char*> cases[] = {
        {R"({"objects": [{"components": [{"type": "MeshRenderer", "mesh": "teapot"}]}]})",
         "s.json: /objects/0/components/0/mesh: expected a shape name (box, sphere, cylinder, cone, capsule, plane, "
         "arrow), got \"teapot\""},
        {R"({"objects": [{"components": [{"type": "Image", "sprite": "resources/ui/none.png"}]}]})",
         "s.json: /objects/0/components/0/sprite: no file \"resources/ui/none.png\" in content/"},
        {R"({"objects": [{"components": [{"type": "Image", "sprite": "../secret.png"}]}]})",
         "s.json: /objects/0/components/0/sprite: path \"../secret.png\" leaves content/"},
        {R"({"objects": [{"components": [{"type": "Button", "transition": "Wobble"}]}]})",
         "s.json: /objects/0/components/0/transition: expected one of None|ColorTint|SpriteSwap, got \"Wobble\""},
        {R"({"objects": [{"components": [{"type": "MeshRenderer", "sharedMaterials": [{"colors": {"_Color": [1]}}]}]}]})",
         "s.json: /objects/0/components/0/sharedMaterials/0/colors/_Color: expected a list of 3 or 4 numbers, got [1]"},
    };
    for (auto& [text, message] : cases) {
        try {
            SceneFiles::get().buildSceneText("s.json", text);
            ADD_FAILURE() << text;
        } catch (const SceneLoadError& e) {
            EXPECT_EQ(e.problems.front(), message);
        }
    }
}

// The first material sets each flag to the opposite of its default, so a flag that was ignored
// would show. The second is an empty object and must come out with the defaults.
TEST_F(PlatformComponentsTest, MaterialsSayHowTheyAreDrawn) {
    auto roots = SceneFiles::get().buildSceneText("s.json", R"({"objects": [{"components": [
      {"type": "MeshRenderer", "sharedMaterials": [{"transparent": true, "lit": false, "castsShadow": false}, {}]}]}]})");
    auto& materials = roots[0]->getComponent<MeshRenderer>()->sharedMaterials;
    // Stops before the indexing below if an entry was dropped, such as the empty one.
    ASSERT_EQ(materials.size(), 2u);
    EXPECT_TRUE(materials[0]->transparent);
    EXPECT_FALSE(materials[0]->lit);
    EXPECT_FALSE(materials[0]->castsShadow);
    EXPECT_FALSE(materials[1]->transparent) << "by default opaque, lit and casting";
    EXPECT_TRUE(materials[1]->lit);
    EXPECT_TRUE(materials[1]->castsShadow);

    try {
        SceneFiles::get().buildSceneText("s.json", R"({"objects": [{"components": [
          {"type": "MeshRenderer", "sharedMaterials": [{"lit": "yes"}]}]}]})");
        ADD_FAILURE() << "a flag that is not true or false";
    } catch (const SceneLoadError& e) {
        // Only the place is compared, with its closing colon, so the wording after it may change
        // freely.
        EXPECT_NE(e.problems.front().find("/objects/0/components/0/sharedMaterials/0/lit: "), std::string::npos)
            << e.problems.front();
    }
}

// Needs no content folder and so no fixture, but it registers the components itself because it may
// run alone or first.
TEST(ComponentRegistryTest, EveryRegisteredFieldWritesItsDefault) {
    registerPlatformComponents();
    // Walks whatever the registry holds at that moment, so a newly registered component is covered
    // without touching this test.
    for (auto& [name, info] : ComponentRegistry::get().all()) {
        auto made = info.make();
        // The key is the name that scenes write as "type", so it has to match what an instance
        // says of itself.
        EXPECT_EQ(made->typeName(), name) << "a table entry names its own type";
        // write() takes an untyped pointer. The dynamic_cast to const void* gives the address of
        // the whole object, which can differ from that of the base class the pointer in `made`
        // refers to.
        for (auto& f : info.fields)
            EXPECT_NO_THROW(f.write(dynamic_cast<const void*>(made.get()))) << name << "." << f.name;
    }
}

}  // namespace
}  // namespace quiver
