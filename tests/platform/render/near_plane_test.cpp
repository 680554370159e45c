// The near plane as geometry: which world boxes reach into the space it clips
// away, and which renderers of a world it cuts.

#include "platform/render/near_plane.h"

#include <gtest/gtest.h>

#include "platform/core/world.h"
#include "platform/render/camera.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/ui/rich_text_label.h"

namespace quiver {
namespace {

// From the origin along +z, 90 degrees high, near plane at 0.1: the rectangle is 0.2 high and 0.2 * aspect wide.
NearPlane straightAhead(float aspect = 1) { return NearPlane::of({}, {}, 90, 0.1f, aspect); }

WorldBox box(Vec3 min, Vec3 max) { return {min, max}; }

// The space under test is the pyramid from the eye to the near rectangle. At 90 degrees its half
// height at depth d is d, so it ends at z 0.1 with y from -0.1 to 0.1. The box at x 0.15 misses it
// at aspect 1, where the half width ends at 0.1, and lies inside at aspect 2, where it ends at
// 0.2.
TEST(NearPlaneTest, ReachesWhatLiesBetweenTheEyeAndTheRectangle) {
    struct Case {
        const char* what;
        WorldBox box;
        float aspect;
        bool reaches;
    };
    const Case cases[] = {
        {"straddling the plane in the middle", box({-0.01f, -0.01f, 0.05f}, {0.01f, 0.01f, 0.2f}), 1, true},
        {"a wall across the whole view", box({-5, -5, 0.09f}, {5, 5, 0.11f}), 1, true},
        {"wholly nearer than the plane, in view", box({-0.01f, -0.01f, 0.02f}, {0.01f, 0.01f, 0.04f}), 1, true},
        {"round the eye", box({-1, -1, -1}, {1, 1, 1}), 1, true},
        {"beyond the plane", box({-1, -1, 0.2f}, {1, 1, 3}), 1, false},
        {"behind the eye", box({-1, -1, -3}, {1, 1, -0.01f}), 1, false},
        {"straddling the plane beside the rectangle", box({0.3f, -0.01f, 0.05f}, {0.4f, 0.01f, 0.2f}), 1, false},
        // At depth 0.03 the pyramid is 0.03 wide each side: a box from 0.04 passes it, though its
        // x and z ranges each overlap the pyramid's.
        {"beside the pyramid's slanted side", box({0.04f, -0.01f, 0.02f}, {0.05f, 0.01f, 0.03f}), 1, false},
        {"below the view, however long", box({-5, -3, -5}, {5, -1, 50}), 1, false},
        {"beside a square rectangle", box({0.15f, -0.01f, 0.05f}, {0.16f, 0.01f, 0.2f}), 1, false},
        {"inside a wide one", box({0.15f, -0.01f, 0.05f}, {0.16f, 0.01f, 0.2f}), 2, true},
    };
    for (const Case& c : cases) EXPECT_EQ(straightAhead(c.aspect).reaches(c.box), c.reaches) << c.what;
}

// Half the rectangle's height is 0.1 * tan(30) = 0.058. Pitched down 45 degrees, its lower edge
// lies 0.071 + 0.041 = 0.11 below the eye. From 0.05 up that is under the floor's top at y 0; from
// 0.5 up it stays 0.39 above it.
TEST(NearPlaneTest, APitchedDownCameraSkimmingAFloorReachesIt) {
    WorldBox floor = box({-5, -1, -5}, {5, 0, 50});
    NearPlane skimming = NearPlane::of({0, 0.05f, 0}, Quat::euler(45, 0, 0), 60, 0.1f, 0.5625f);
    NearPlane high = NearPlane::of({0, 0.5f, 0}, Quat::euler(45, 0, 0), 60, 0.1f, 0.5625f);
    EXPECT_TRUE(skimming.reaches(floor));
    EXPECT_FALSE(high.reaches(floor));
}

TEST(NearPlaneTest, ACameraGivesThePlaneWhereItsObjectStands) {
    auto object = World::get().create("camera");
    auto camera = object->addComponent<Camera>();
    camera->fieldOfView = 90;
    camera->nearClipPlane = 0.5f;
    object->transform().setPosition({1, 2, 3});
    object->transform().setRotation(Quat::euler(0, 90, 0));  // looking along +x

    // The aspect is passed in, the rest comes from the camera and its transform. The plane stands
    // 0.5 in front of x = 1, hence x 1.5 at every corner, and after the turn the rectangle's width
    // runs along z.
    NearPlane plane = camera->nearPlane(2);
    EXPECT_NEAR(plane.forward.x, 1, 1e-5f);
    for (const Vec3& corner : plane.corners) {
        EXPECT_NEAR(corner.x, 1.5f, 1e-5f);
        EXPECT_NEAR(std::abs(corner.y - 2), 0.5f, 1e-5f);
        EXPECT_NEAR(std::abs(corner.z - 3), 1.0f, 1e-5f) << "half the height times the aspect";
    }
}

class NearPlaneCheckTest : public testing::Test {
protected:
    // Puts a unit box centred on the given point into the world. The shader is a parameter because
    // the check depends on it: a box drawn with "Gradient" is left out even when the eye is inside
    // it.
    Ref<MeshRenderer> boxAt(const char* name, Vec3 at, const char* shader = "Flat") {
        auto object = World::get().create(name);
        object->transform().setPosition(at);
        auto r = object->addComponent<MeshRenderer>();
        r->mesh = Mesh::primitive(MeshShape::Box);
        r->sharedMaterials = {std::make_shared<Material>(shader, name)};
        return r;
    }
    // Runs the check for an eye at the origin looking along +z and keeps the descriptions in the
    // order the check gives them, which the test compares too.
    std::vector<std::string> cutNames() {
        std::vector<std::string> names;
        for (auto& cut : check.cuts(straightAhead())) names.push_back(cut.what);
        return names;
    }
    NearPlaneCheck check;
};

TEST_F(NearPlaneCheckTest, NamesTheActiveRenderersAndLabelsItCuts) {
    auto gate = World::get().create("Gate");
    auto panel = boxAt("Panel", {0, 0, 0.3f});  // a unit box from z -0.2 to 0.8
    // The report names an object by its path from the top, so the parent shows up as 'Gate/Panel'.
    // Gate is left where it was created.
    panel->sceneObject().setParent(gate);
    boxAt("Far", {0, 0, 5});
    // This box and the next stand exactly where Panel does, so nothing but being inactive or
    // disabled can keep them out of the result.
    boxAt("Hidden", {0, 0, 0.3f})->sceneObject().setActive(false);
    boxAt("Disabled", {0, 0, 0.3f})->setEnabled(false);
    boxAt("Sky", {0, 0, 0}, "Gradient");
    auto label = World::get().create("Label")->addComponent<RichTextLabel>();
    // Marks the label as standing in the world. The second label leaves this unset and must not be
    // reported.
    label->inWorld = true;
    label->text = "+5";
    label->fontSize = 0.4f;
    label->transform().setPosition({0, 0, 0.5f});
    auto canvasText = World::get().create("CanvasText")->addComponent<RichTextLabel>();
    canvasText->text = "on the canvas";

    EXPECT_EQ(cutNames(), (std::vector<std::string>{"MeshRenderer on 'Gate/Panel'", "world label on 'Label'"}));

    // Moved out to z 1.5 and beyond, the panel is clear of the near plane at 0.1. The same check
    // object is asked again, so an answer kept from the first call would show here.
    panel->transform().setPosition({0, 0, 2});
    label->transform().setPosition({0, 0, 3});
    EXPECT_TRUE(cutNames().empty());
}

}  // namespace
}  // namespace quiver
