// The light, vertex colours, the shadows, the blended pass, world labels and particles over
// the canvas, each rendered on SDL's offscreen driver and read back: what a
// player must see on the screen, by pixels.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "platform/anim/particle_effect.h"
#include "platform/backend/sdl/sdl_port.h"
#include "platform/engine/engine.h"
#include "platform/render/gl/gl_renderer.h"
#include "platform/render/gl/view_projection.h"
#include "platform/render/scene_lighting.h"
#include "platform/resources/resources.h"
#include "platform/ui/raw_image.h"
#include "platform/ui/rich_text_label.h"
#include "window/window_scene.h"

namespace quiver {
namespace {

namespace fs = std::filesystem;
using namespace testing;

// Runs from 0 to 765, so the margins in the tests below are sums over three channels. Alpha is
// left out.
int brightness(Rgba p) { return p.r + p.g + p.b; }
bool isWhite(Rgba p) { return p.r > 200 && p.g > 200 && p.b > 200; }

// The material is shared, not copied, into the renderer: a test that keeps the pointer can change
// lit or castsShadow between two renders.
std::shared_ptr<Material> flat(Color color, bool lit = true) {
    auto m = std::make_shared<Material>("Flat", "test");
    m->setColor("_Color", color);
    m->lit = lit;
    return m;
}

Ref<MeshRenderer> addBox(Vec3 at, Vec3 scale, std::shared_ptr<Material> material, Quat rotation = Quat::identity()) {
    auto object = World::get().create("Box");
    object->transform().setPosition(at);
    object->transform().setRotation(rotation);
    object->transform().setLocalScale(scale);
    auto renderer = object->addComponent<MeshRenderer>();
    renderer->mesh = Mesh::primitive(MeshShape::Box);
    renderer->sharedMaterials = {std::move(material)};
    return renderer;
}

class RenderPassesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The 0 keeps a driver already set in the environment. This has to happen before the port
        // is made below.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        Resources::get().setContentRoot(QUIVER_SOURCE_CONTENT_DIR);
        SdlPortOptions options;
        options.fixedStep = 1.0f / 60;
        options.vsync = false;
        options.pauseWhenInactive = false;
        port = std::make_unique<SdlPort>(options);
    }

    // A black background and no fog, the light as given.
    Ref<SceneLighting> addPlainScene(Vec3 camera, Quat rotation, Vec3 light) {
        addCamera(camera, rotation)->backgroundColor = {0, 0, 0, 1};
        auto lighting = World::get().create("Light")->addComponent<SceneLighting>();
        lighting->lightDirection = light;
        lighting->fogEnd = 0;
        return lighting;
    }

    // Runs exactly one frame and returns its pixels, so renderer stats read afterwards belong to
    // that frame. The capture has to be requested before the loop runs. Without a capture the
    // result is a default FrameImage and no picture is written.
    FrameImage render(const char* screenshot) {
        port->captureNextFrame();
        runMainLoop(*port, 1);
        auto image = port->takeCapture();
        if (!image) return FrameImage();
        image->writePng(fs::path(QUIVER_SCREENSHOT_DIR) / screenshot);
        return *image;
    }

    // The world point must be one the current camera can project, because the result is
    // dereferenced directly. The size must match the 540 by 960 drawable, or the samples land on
    // the wrong pixels.
    Vec2 onScreen(Vec3 world) const { return *ViewProjection(View::current(), {540, 960}).toScreen(world); }
    Rgba at(const FrameImage& frame, Vec3 world) const {
        Vec2 p = onScreen(world);
        return frame.pixel(int(p.x), int(p.y));
    }

    std::unique_ptr<SdlPort> port;
};

TEST_F(RenderPassesTest, TheFaceTurnedToTheLightIsBrighterUnlessTheMaterialIsUnlit) {
    // From the front and above, a box turned a quarter: its left face turned to the light, its right face away.
    addPlainScene({0, 3, -4}, Quat::euler(36.87f, 0, 0), {1, -0.5f, 0});
    auto material = flat({0.8f, 0.8f, 0.8f, 1});
    addBox({0, 0, 0}, {1, 1, 1}, material, Quat::euler(0, 45, 0));
    // The centres of the two visible faces: half a unit out along a 45 degree normal is 0.5 *
    // 0.707, about 0.35, in both x and z. The light travels towards +x, so it strikes the left
    // face.
    Vec3 left{-0.35f, 0, -0.35f}, right{0.35f, 0, -0.35f};

    FrameImage lit = render("render_passes_lit.png");
    EXPECT_GT(brightness(at(lit, left)), brightness(at(lit, right)) + 120);
    EXPECT_GT(brightness(at(lit, right)), 100) << "the fill lights the face in shade";

    // The box holds this same material, so the change reaches it without building the scene again.
    material->lit = false;
    FrameImage unlit = render("render_passes_unlit.png");
    for (Vec3 face : {left, right}) {
        Rgba p = at(unlit, face);
        // Unlit, both faces show the plain material colour: 0.8 * 255 = 204.
        EXPECT_NEAR(p.r, 204, 3);
        EXPECT_NEAR(p.b, 204, 3);
    }
}

TEST_F(RenderPassesTest, TranslucentPanesShowWhatIsBehindThemNearestOnTop) {
    addPlainScene({0, 0, -5}, Quat::identity(), {0, -1, 0});
    // The near pane is made first, so only the sorting draws it last.
    addBox({-0.6f, 0, 0}, {1.6f, 1, 0.02f}, flat({0, 1, 0, 0.6f}, false));
    // Wider than the near pane, so part of it shows alone to the right of that pane's edge at x =
    // 0.2.
    addBox({-0.6f, 0, 2}, {3, 1, 0.02f}, flat({1, 0, 0, 0.6f}, false));
    addBox({1.2f, -1.5f, 3}, {2, 2, 0.2f}, flat({1, 0, 0, 1}, false));
    auto blue = addBox({1.2f, -1.5f, 0}, {1, 1, 0.02f}, flat({0, 0, 1, 0.5f}, false));

    FrameImage frame = render("render_passes_panes.png");
    // The two panes and the blue one; the red box has alpha 1 and must stay out of the blended
    // pass.
    EXPECT_EQ(port->renderer().stats().blendedInstances, 3u);
    // The far pane over black gives red 0.6 * 255 = 153. The near pane then adds green 153 and
    // leaves 0.4 of the red, 61. Drawn in the order they were made, the two values would be
    // swapped.
    Rgba overlap = at(frame, {-0.9f, 0, 0});
    EXPECT_NEAR(overlap.g, 153, 6) << "the near pane over the far one";
    EXPECT_NEAR(overlap.r, 61, 6);
    // Half blue over full red: 0.5 * 255 is about 128 in both channels. If the pane hid the box by
    // depth, red would be 0.
    Rgba throughBlue = at(frame, {1.2f, -1.5f, 0});
    EXPECT_NEAR(throughBlue.r, 128, 6) << "the red box behind the blue pane";
    EXPECT_NEAR(throughBlue.b, 128, 6);
    // The line from the camera to this point crosses z = 0 at x = 0.6 * 5 / 7, about 0.43, which
    // is past the near pane's edge, so only the far pane is in the way.
    Rgba farPaneAlone = at(frame, {0.6f, 0, 2});
    EXPECT_NEAR(farPaneAlone.r, 153, 6) << "over the black background";

    // With the pane gone the same pixel must be the box's full red, which proves the box really
    // was behind it.
    blue->sceneObject().setActive(false);
    EXPECT_NEAR(at(render("render_passes_panes_behind.png"), {1.2f, -1.5f, 0}).r, 255, 3);
}

TEST_F(RenderPassesTest, AMeshsVertexColoursTintItsMaterialAndItsTranslucencyBlendsIt) {
    addPlainScene({0, 0, -5}, Quat::identity(), {0, -1, 0});
    auto painted = [](Color color, bool translucent) {
        // Colours go into a separate copy, so the mesh that Mesh::primitive returned stays
        // uncoloured for the first case.
        auto mesh = std::make_shared<Mesh>(*Mesh::primitive(MeshShape::Box));
        // One colour for each vertex position.
        mesh->colors.assign(mesh->positions.size(), color);
        mesh->translucent = translucent;
        return mesh;
    };
    // Its alpha is 1, so any blending in this test can only come from the mesh.
    auto material = flat({0.5f, 1, 1, 1}, false);
    struct Case {
        const char* name;
        std::shared_ptr<const Mesh> mesh;
        float x;
        Rgba seen;
    };
    // Expected colours are material times vertex colour. Case two: red 0.5 * 1, green 1 * 0.5,
    // blue 1 * 0, giving 128, 128, 0. Case three keeps the material's colour at alpha 0.5 over
    // black, giving 64, 128, 128.
    const Case cases[] = {
        {"no colours: the material's", nullptr, -1.2f, {128, 255, 255, 255}},
        {"colours times the material's", painted({1, 0.5f, 0, 1}, false), 0, {128, 128, 0, 255}},
        {"translucent: blended over black", painted({1, 1, 1, 0.5f}, true), 1.2f, {64, 128, 128, 255}},
    };
    for (const Case& c : cases) {
        auto box = addBox({c.x, 0, 0}, {0.8f, 0.8f, 0.8f}, material);
        // A null mesh keeps the plain box that addBox set.
        if (c.mesh) box->mesh = c.mesh;
    }
    FrameImage frame = render("render_passes_vertex_colours.png");
    // The three boxes share one material, yet only the mesh marked translucent may be counted
    // here.
    EXPECT_EQ(port->renderer().stats().blendedInstances, 1u);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The middle of the front face: half of the 0.8 box size towards the camera.
        Rgba p = at(frame, {c.x, 0, -0.4f});
        EXPECT_NEAR(p.r, c.seen.r, 3);
        EXPECT_NEAR(p.g, c.seen.g, 3);
        EXPECT_NEAR(p.b, c.seen.b, 3);
    }
}

TEST_F(RenderPassesTest, AWorldLabelReadsUnmirroredAndASignIsNotDrawnFromBehind) {
    addPlainScene({0, 0, -4}, Quat::identity(), {0, -1, 0});
    auto object = World::get().create("Sign");
    auto label = object->addComponent<RichTextLabel>();
    label->inWorld = true;
    label->text = "L";
    label->fontSize = 1;
    label->color = {1, 1, 1, 1};
    // Projected from the camera alone, before anything is rendered; the ink is counted around this
    // pixel.
    Vec2 centre = onScreen({0, 0, 0});

    struct Case {
        const char* what;
        bool faceCamera;
        Quat rotation;
        Vec3 scale;
        bool drawn;
    };
    // A sign seen from behind must vanish, while the negative x scale must neither hide the text
    // nor mirror it. Turning the camera-facing label must have no effect, so it has to pass the
    // same checks as the plain front view.
    const Case cases[] = {
        {"a sign from the front", false, Quat::identity(), {1, 1, 1}, true},
        {"a sign from behind", false, Quat::euler(0, 180, 0), {1, 1, 1}, false},
        {"a sign with a mirroring scale", false, Quat::identity(), {-1, 1, 1}, true},
        {"a camera-facing label turned away", true, Quat::euler(0, 180, 0), {1, 1, 1}, true},
    };
    for (const Case& c : cases) {
        // One object serves all the cases, so each sets all three properties and nothing carries
        // over from the case before.
        label->faceCamera = c.faceCamera;
        object->transform().setRotation(c.rotation);
        object->transform().setLocalScale(c.scale);
        FrameImage frame = render("render_passes_label.png");
        int leftInk = 0, rightInk = 0;
        for (int y = int(centre.y) - 120; y < int(centre.y) + 120; ++y)
            for (int dx = 1; dx < 120; ++dx) {
                // Compares pixels at equal distances either side of the centre column, which
                // itself is not counted, so both halves have the same area.
                leftInk += isWhite(frame.pixel(int(centre.x) - dx, y));
                rightInk += isWhite(frame.pixel(int(centre.x) + dx, y));
            }
        if (!c.drawn) {
            EXPECT_EQ(leftInk + rightInk, 0) << c.what;
            continue;
        }
        // An L has its upright on the left: mirrored, the ink would lean right.
        EXPECT_GT(leftInk + rightInk, 500) << c.what;
        // Asks for more than half as much ink again on the left: with 400 pixels on the right, the
        // left needs over 600. The total checked above keeps an almost empty picture from passing.
        EXPECT_GT(leftInk, rightInk * 3 / 2) << c.what;
    }
}

TEST_F(RenderPassesTest, AWorldLabelFadesByItsDistanceFromTheEye) {
    addPlainScene({0, 0, -4}, Quat::identity(), {0, -1, 0});
    auto label = World::get().create("Sign")->addComponent<RichTextLabel>();
    label->inWorld = true;
    label->faceCamera = false;
    label->text = "L";
    label->fontSize = 1;
    label->color = {1, 1, 1, 1};
    Vec2 centre = onScreen({0, 0, 0});
    struct Case {
        const char* what;
        // The first distance is where the label is gone, the second where it is fully visible.
        NearFade fade;
        int brightest;  // red of the brightest ink
    };
    // The label is 4 units from the eye. With {3, 5} it is (4 - 3) / (5 - 3) = 0.5 visible, so
    // white over black reads 128. With {1, 2} it is past the far end, with {4.5, 6} short of the
    // near one.
    const Case cases[] = {
        {"beyond the fade", {1, 2}, 255},
        {"halfway through it", {3, 5}, 128},
        {"nearer than its end", {4.5f, 6}, 0},
    };
    for (const Case& c : cases) {
        label->nearFade = c.fade;
        FrameImage frame = render("render_passes_label_fade.png");
        int brightest = 0;
        // Takes the maximum because pixels at a glyph's edge may be dimmer than the fade alone
        // would make them. Red is enough for white text on black.
        for (int y = int(centre.y) - 120; y < int(centre.y) + 120; ++y)
            for (int x = int(centre.x) - 120; x < int(centre.x) + 120; ++x)
                brightest = std::max(brightest, int(frame.pixel(x, y).r));
        EXPECT_NEAR(brightest, c.brightest, 6) << c.what;
    }
}

TEST_F(RenderPassesTest, AShadowDarkensTheGroundUnderAnArrowAndOnlyTheGround) {
    // Three up and four back, with a pitch whose tangent is 3/4, aims the camera at the origin.
    // The light falls straight down, so the shadow lies directly below the arrow.
    auto lighting = addPlainScene({0, 3, -4}, Quat::euler(36.87f, 0, 0), {0, -1, 0});
    // Centred half its thickness below zero, so the top of the ground is at y = 0, where the
    // sample points lie.
    addBox({0, -0.05f, 0}, {6, 0.1f, 6}, flat({0.9f, 0.9f, 0.9f, 1}));
    auto arrowMaterial = flat(kArrowColor);
    auto arrow = World::get().create("Arrow");
    arrow->transform().setPosition({0, 0.4f, 0});
    arrow->transform().setLocalScale({1.4f, 1.4f, 1.4f});
    auto renderer = arrow->addComponent<MeshRenderer>();
    renderer->mesh = arrowMesh();
    renderer->sharedMaterials = {arrowMaterial};
    // Beside the arrow's shaft as the camera sees it, inside its shadow.
    Vec3 under{0.14f, 0, -0.1f}, aside{1.5f, 0, -0.1f};

    FrameImage frame = render("render_passes_shadow.png");
    EXPECT_EQ(port->renderer().stats().shadows, 1u);
    EXPECT_LT(brightness(at(frame, under)), brightness(at(frame, aside)) - 60);

    // Turning the caster off must bring the shaded point back to the brightness of the open ground
    // in the same frame.
    arrowMaterial->castsShadow = false;
    FrameImage none = render("render_passes_no_shadow.png");
    EXPECT_NEAR(brightness(at(none, under)), brightness(at(none, aside)), 6);
    Vec3 onArrow{0, 0.4f, 0};
    // Exact equality, since switching the shadow off may not change a pixel of the arrow at all.
    EXPECT_EQ(brightness(at(frame, onArrow)), brightness(at(none, onArrow))) << "the caster is not in its shadow";
    // The caster is switched back on so that the last check depends on shadowStrength alone.
    arrowMaterial->castsShadow = true;
    lighting->shadowStrength = 0;
    EXPECT_NEAR(brightness(at(render("render_passes_no_shadow.png"), under)), brightness(at(none, aside)), 6);
}

TEST_F(RenderPassesTest, ParticlesDrawnOverTheCanvasShowInFrontOfAPanel) {
    addFieldCamera();
    auto canvas = World::get().create("Canvas");
    canvas->addComponent<Canvas>();
    auto panel = World::get().create("Panel", canvas);
    auto layout = panel->addComponent<RectLayout>();
    // Anchors at opposite corners with no extra size stretch the white panel over the whole
    // canvas, leaving no gap for a particle to show through.
    layout->anchorMin = {0, 0};
    layout->anchorMax = {1, 1};
    layout->sizeDelta = {0, 0};
    panel->addComponent<RawImage>()->color = {1, 1, 1, 1};
    auto burst = World::get().create("Confetti");
    burst->transform().setPosition({0, 1, 4});
    auto effect = burst->addComponent<ParticleEffect>();
    effect->clear();
    effect->colors = {{1, 0.1f, 0.8f, 1}};
    effect->burstCount = 40;
    effect->size = 0.4f;
    // No gravity, a slow start and a long lifetime keep the same burst in view for both renders.
    effect->gravity = 0;
    effect->startSpeed = 0.5f;
    effect->lifetime = 100;
    effect->play();

    for (bool over : {false, true}) {
        effect->drawOverCanvas = over;
        FrameImage frame = render("render_passes_confetti.png");
        int magenta = 0;
        // Looks at every second pixel both ways, a quarter of the image, so 50 hits stand for
        // roughly 200 pixels.
        for (int y = 0; y < 960; y += 2)
            for (int x = 0; x < 540; x += 2) {
                Rgba p = frame.pixel(x, y);
                // The particle colour is about 255, 26, 204 and passes; the white panel fails on
                // green.
                magenta += p.r > 200 && p.g < 80 && p.b > 150;
            }
        if (over) EXPECT_GT(magenta, 50);
        else EXPECT_EQ(magenta, 0) << "behind the panel";
    }
}

}  // namespace
}  // namespace quiver
