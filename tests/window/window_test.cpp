// The window port end to end on SDL's offscreen driver: a scene drawn by the
// GL renderer, read back and checked for what must be on the screen. The
// screenshot is kept as build*/screenshots/window_test.png.

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <stb/stb_image_write.h>

#include "platform/anim/particle_effect.h"
#include "platform/backend/sdl/sdl_port.h"
#include "platform/engine/engine.h"
#include "platform/render/gl/gl_renderer.h"
#include "platform/render/gl/view_projection.h"
#include "platform/render/overlays.h"
#include "platform/resources/resources.h"
#include "platform/ui/rect_layout.h"
#include "platform/ui/rich_text_label.h"
#include "window/window_scene.h"

// Mesa's drivers keep allocations past their unloading, which a sanitizer
// build would report as leaks of this program.
extern "C" const char* __asan_default_options() { return "detect_leaks=0"; }

namespace quiver {
namespace {

namespace fs = std::filesystem;
using namespace testing;

// Both button sprites have the same border colour and differ only in the face, by far more than
// the tolerance of 12 used on them.
const Rgba kBorderGreen{20, 110, 40, 255}, kFaceGreen{90, 200, 110, 255}, kPressedFace{240, 200, 40, 255};

// A 24 x 24 sprite with a 6-pixel border, drawn 9-sliced.
void writeButtonSprite(const fs::path& file, Rgba face) {
    std::vector<uint8_t> pixels;
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 24; ++x) {
            // Leaves a face of 12 x 12 pixels, from 6 to 17 both ways. The picture is symmetric,
            // so it doesn't matter which row comes first.
            bool border = x < 6 || y < 6 || x >= 18 || y >= 18;
            Rgba c = border ? kBorderGreen : face;
            pixels.insert(pixels.end(), {c.r, c.g, c.b, c.a});
        }
    fs::create_directories(file.parent_path());
    // stb doesn't create directories, so the parent has to exist by now. ASSERT_TRUE returns
    // without a value, which is why this function is void.
    ASSERT_TRUE(stbi_write_png(file.string().c_str(), 24, 24, 4, pixels.data(), 24 * 4));
    // The widths must match the 6 pixels painted above, or the slices would cut through the border
    // or the face.
    std::ofstream(SliceBorders::borderFileOf(file)) << R"({"border": [6, 6, 6, 6]})";
}

// Brings the float colour to 0..255 before comparing: 0.25 becomes 64, so a tolerance of 3 accepts
// 61 to 67. Alpha is ignored.
bool near(Rgba p, Color c, int tolerance) {
    auto channel = [&](uint8_t v, float f) { return std::abs(int(v) - int(std::lround(f * 255))) <= tolerance; };
    return channel(p.r, c.r) && channel(p.g, c.g) && channel(p.b, c.b);
}
bool near(Rgba p, Rgba q, int tolerance) {
    return std::abs(p.r - q.r) <= tolerance && std::abs(p.g - q.g) <= tolerance && std::abs(p.b - q.b) <= tolerance;
}
// Asks for red well above the other channels rather than for one exact colour, so darker shades
// pass too: half of kArrowColor, about 128, 45, 7, still does. The yellow of the pressed button,
// 240, 200, 40, just fails, as 240 is not above 200 + 40.
bool isArrow(Rgba p) { return p.r > 110 && p.r > p.g + 40 && p.r > p.b + 80; }
// The button's border is dark as well, but its green of 110 keeps it out.
bool isInk(Rgba p) { return p.r < 90 && p.g < 90 && p.b < 110; }
bool isWhite(Rgba p) { return p.r > 230 && p.g > 230 && p.b > 230; }

Rect grown(Rect r, float by) { return {r.x - by, r.y - by, r.width + 2 * by, r.height + 2 * by}; }

class WindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        // SDL reads the variable when its video starts, so it is set before the port is made. The
        // last argument 0 keeps a driver already chosen in the environment.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        // The process id keeps test processes that run at the same time out of each other's files;
        // the removal below clears what an earlier process with the same id may have left.
        content = fs::temp_directory_path() / ("quiver-window-test-" + std::to_string(getpid()));
        fs::remove_all(content);
        fs::create_directories(content);
        fs::create_directory_symlink(fs::path(QUIVER_SOURCE_CONTENT_DIR) / "fonts", content / "fonts");
        writeButtonSprite(content / "resources/ui/button.png", kFaceGreen);
        writeButtonSprite(content / "resources/ui/button_pressed.png", kPressedFace);
        Resources::get().setContentRoot(content);
        SdlPortOptions options;
        // Each frame advances time by the same amount, so the results don't depend on how fast the
        // machine draws.
        options.fixedStep = 1.0f / 60;
        options.vsync = false;
        options.pauseWhenInactive = false;
        port = std::make_unique<SdlPort>(options);
    }
    void TearDown() override {
        port.reset();
        // Removes the link to the fonts, not the fonts: remove_all doesn't follow symbolic links.
        fs::remove_all(content);
    }

    // Runs `frames` frames and returns the last. The capture has to be requested before the frame
    // it is for, so the others run first: 3 means two plain frames and a captured one. With 1 the
    // first loop is skipped. If there is no capture, the image is empty.
    FrameImage renderFrames(long frames) {
        if (frames > 1) runMainLoop(*port, frames - 1);
        port->captureNextFrame();
        runMainLoop(*port, 1);
        auto image = port->takeCapture();
        return image ? *image : FrameImage();
    }

    fs::path content;
    std::unique_ptr<SdlPort> port;
};

TEST_F(WindowTest, ScreenshotShowsTheGradientTheArrowsTheTextsAndTheButton) {
    addGradient(kSkyTop, kSkyMid);
    addFieldCamera();
    // 25 rows of 12, reaching from z = 0 to 12 and from x = -2.75 to 2.75.
    auto arrows = addArrows(300, 12, 0.5f, kArrowColor);
    auto ui = addCanvas(Resources::get().loadSprite("ui/button"));
    auto label = World::get().create("Count");
    label->transform().setPosition({0, 3.2f, 4});
    auto count = label->addComponent<RichTextLabel>();
    count->inWorld = true;
    count->text = "<b>300</b>";
    count->color = {1, 1, 1, 1};
    count->fontSize = 0.8f;

    FrameImage frame = renderFrames(3);
    ASSERT_FALSE(frame.empty());
    EXPECT_TRUE(frame.writePng(fs::path(QUIVER_SCREENSHOT_DIR) / "window_test.png"));
    ASSERT_EQ(frame.width(), 540);
    ASSERT_EQ(frame.height(), 960);

    // The background is a MeshRenderer too, yet the expected numbers are those of the arrows
    // alone.
    const RenderStats& stats = port->renderer().stats();
    EXPECT_EQ(stats.meshBatches, 1u) << "three hundred arrows of one mesh and material are one draw";
    EXPECT_EQ(stats.meshInstances, 300u);

    // The gradient's two colours at the top and bottom edges, away from everything else.
    for (int x : {5, 270, 534}) {
        // Row 0 of the frame is the bottom one, so y = 959 reads the top edge.
        EXPECT_TRUE(near(frame.pixel(x, 959), kSkyTop, 3)) << x;
        EXPECT_TRUE(near(frame.pixel(x, 0), kSkyMid, 3)) << x;
    }

    Rect english = RectLayout::screenRectOf(*ui.english), chinese = RectLayout::screenRectOf(*ui.chinese);
    Rect button = RectLayout::screenRectOf(*ui.button);
    // The 2 pixels around each rectangle allow for soft edges that reach slightly past it.
    std::vector<Rect> covered = {grown(english, 2), grown(chinese, 2), grown(button, 2)};
    // Holds `covered` by reference, so the box of the world label, added further down, counts as
    // well.
    auto isCovered = [&](Vec2 p) {
        return std::any_of(covered.begin(), covered.end(), [&](const Rect& r) { return r.contains(p); });
    };

    // Takes the size of the frame, so that projected points are pixels that frame.pixel can read.
    ViewProjection vp(View::current(), {540, 960});
    auto labelAt = *vp.toScreen(label->transform().position());
    Rect labelBox = {labelAt.x - 60, labelAt.y - 30, 120, 60};
    covered.push_back(labelBox);

    // Arrow pixels where the arrows are.
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    int checked = 0, hit = 0;
    for (auto& arrow : arrows) {
        // The corners around the centre must enclose a scaled arrow: half its length is 0.5 * 1.4
        // = 0.7, under 0.75, and half its head 0.16 * 1.4 = 0.224, under 0.25. A larger arrow
        // would spill out of the field and be counted as stray below.
        Vec3 centre = arrow->transform().position();
        for (float dx : {-0.25f, 0.25f})
            for (float dy : {-0.25f, 0.25f})
                for (float dz : {-0.75f, 0.75f}) {
                    auto corner = vp.toScreen(centre + Vec3{dx, dy, dz});
                    ASSERT_TRUE(corner);
                    x0 = std::min(x0, corner->x), y0 = std::min(y0, corner->y);
                    x1 = std::max(x1, corner->x), y1 = std::max(y1, corner->y);
                }
        auto at = vp.toScreen(centre);
        // An arrow behind a text or the button can't be judged by its pixel. It has already
        // widened the field above, though, since its visible parts may stick out.
        if (isCovered(*at)) continue;
        ++checked;
        // One arrow-coloured pixel in the 5 x 5 around the projected centre is enough, which
        // absorbs rounding.
        bool found = false;
        for (int dy = -2; dy <= 2; ++dy)
            for (int dx = -2; dx <= 2; ++dx) found = found || isArrow(frame.pixel(int(at->x) + dx, int(at->y) + dy));
        hit += found;
    }
    // Guards the next check, which would also hold if nearly all arrows had been skipped.
    EXPECT_GT(checked, 200);
    EXPECT_EQ(hit, checked);
    Rect field = grown({x0, y0, x1 - x0, y1 - y0}, 3);

    // Ink where the texts are, white ink in the button's label and the world label.
    auto countIn = [&](Rect r, auto test) {
        // The far edges are left out, so rectangles that touch don't count a pixel twice.
        int n = 0;
        for (int y = int(r.y); y < int(r.yMax()); ++y)
            for (int x = int(r.x); x < int(r.xMax()); ++x) n += test(frame.pixel(x, y));
        return n;
    };
    // At half scale this rectangle is 450 x 70 pixels. The limit shows that glyphs were drawn, not
    // which ones.
    EXPECT_GT(countIn(english, isInk), 800);
    EXPECT_GT(countIn(chinese, isInk), 800);
    // Neither green of the sprite counts as white, so these pixels come from the label.
    EXPECT_GT(countIn(RectLayout::screenRectOf(*ui.buttonLabel), isWhite), 300);
    EXPECT_GT(countIn(labelBox, isWhite), 100);

    // The button's sprite, 9-sliced: its border stays thin while the face stretches.
    Vec2 middle{button.x + button.width / 2, button.y + button.height / 2};
    EXPECT_TRUE(near(frame.pixel(int(button.x + 1), int(middle.y)), kBorderGreen, 12));
    // Plain stretching of the sprite to the button's 260 pixels would widen the border to 260 * 6
    // / 24 = 65, and this point would be border green. The next check does the same for the
    // height, where the border would be about 21.
    EXPECT_TRUE(near(frame.pixel(int(button.x + 12), int(middle.y)), kFaceGreen, 12));
    EXPECT_TRUE(near(frame.pixel(int(button.x + 12), int(button.yMax() - 12)), kFaceGreen, 12));

    // Nothing anywhere else: neither arrow colour nor ink.
    int stray = 0;
    for (int y = 0; y < 960; ++y)
        for (int x = 0; x < 540; ++x) {
            // A pixel is judged by its centre, hence the half.
            Vec2 p{float(x) + 0.5f, float(y) + 0.5f};
            if (isCovered(p) || field.contains(p)) continue;
            Rgba c = frame.pixel(x, y);
            stray += isArrow(c) || isInk(c) || isWhite(c);
        }
    EXPECT_EQ(stray, 0);
}

TEST_F(WindowTest, AFingerOnTheButtonShowsItsPressedSprite) {
    addGradient(kSkyTop, kSkyMid);
    auto ui = addCanvas(Resources::get().loadSprite("ui/button"));
    ui.button->getComponent<Button>()->spriteState.pressedSprite = Resources::get().loadSprite("ui/button_pressed");
    Rect button = RectLayout::screenRectOf(*ui.button);
    Vec2 middle{button.x + button.width / 2, button.y + button.height / 2};
    // Near the left end of the face, clear of the white label in the middle, while the finger goes
    // down on the middle itself.
    Vec2 face{button.x + 12, middle.y};
    EXPECT_TRUE(near(renderFrames(1).pixel(int(face.x), int(face.y)), kFaceGreen, 12));

    // SDL reports fingers in fractions of the window from its top-left corner.
    SDL_Event down{};
    down.type = SDL_FINGERDOWN;
    down.tfinger.touchId = 1;
    down.tfinger.fingerId = 7;
    down.tfinger.x = middle.x / 540;
    // SDL counts y downwards and the layout upwards: a point at y = 240 becomes 1 - 0.25 = 0.75.
    down.tfinger.y = 1 - middle.y / 960;
    // SDL_PushEvent returns 1 when the event was queued, 0 when it was filtered out and a negative
    // number on an error.
    ASSERT_EQ(SDL_PushEvent(&down), 1);
    // Only the second frame is read, so a press that shows one frame late passes too.
    FrameImage pressed = renderFrames(2);
    EXPECT_TRUE(near(pressed.pixel(int(face.x), int(face.y)), kPressedFace, 12));
    EXPECT_TRUE(near(pressed.pixel(int(button.x + 1), int(middle.y)), kBorderGreen, 12));

    // Copied from the press to keep the same touch, finger and position, so that the release
    // belongs to it.
    SDL_Event up = down;
    up.type = SDL_FINGERUP;
    ASSERT_EQ(SDL_PushEvent(&up), 1);
    EXPECT_TRUE(near(renderFrames(2).pixel(int(face.x), int(face.y)), kFaceGreen, 12));
}

TEST_F(WindowTest, ParticlesAFilledBarAndTheHostsOverlayDrawInTheirPasses) {
    addGradient(kSkyTop, kSkyMid);
    addFieldCamera();
    auto burst = World::get().create("Burst");
    burst->transform().setPosition({0, 1, 4});
    auto effect = burst->addComponent<ParticleEffect>();
    effect->clear();
    effect->colors = {{1, 0.1f, 0.8f, 1}};
    effect->burstCount = 40;
    effect->size = 0.4f;
    // Without gravity and at low speed the particles hardly move in two frames of 1/60 second, so
    // they are still inside the box searched below.
    effect->gravity = 0;
    effect->startSpeed = 0.5f;
    effect->play();

    auto ui = addCanvas(nullptr);
    auto bar = World::get().create("Progress", ui.canvas);
    place(bar, {0.5f, 0.5f}, {0, 0}, {800, 60});
    auto fill = bar->addComponent<Image>();
    fill->type = ImageType::Filled;
    fill->color = {0.1f, 0.2f, 0.9f, 1};
    // Half full, so the points at a quarter and three quarters of the width, read below, lie on
    // either side of the fill's end.
    fill->setFillAmount(0.5f);

    OverlayItem toast;
    toast.rect = {70, 140, 400, 60};
    toast.background = {0.1f, 0.1f, 0.1f, 1};
    toast.text = "成功获得奖励";
    toast.fontSize = 28;
    Overlays::items().push_back(toast);

    FrameImage frame = renderFrames(2);
    EXPECT_TRUE(frame.writePng(fs::path(QUIVER_SCREENSHOT_DIR) / "window_test_passes.png"));
    EXPECT_GT(port->renderer().stats().particles, 0u);

    ViewProjection vp(View::current(), {540, 960});
    Vec2 at = *vp.toScreen(burst->transform().position());
    int magenta = 0;
    for (int y = int(at.y) - 60; y < int(at.y) + 60; ++y)
        for (int x = int(at.x) - 60; x < int(at.x) + 60; ++x) {
            // The particle colour is about 255, 26, 204; the limits leave room for blending with
            // the sky.
            Rgba p = frame.pixel(x, y);
            magenta += p.r > 200 && p.g < 80 && p.b > 150;
        }
    EXPECT_GT(magenta, 200);

    Rect r = RectLayout::screenRectOf(*bar);
    Rgba blue = frame.pixel(int(r.x + r.width * 0.25f), int(r.y + r.height / 2));
    Rgba beyond = frame.pixel(int(r.x + r.width * 0.75f), int(r.y + r.height / 2));
    EXPECT_TRUE(near(blue, fill->color, 3));
    EXPECT_FALSE(near(beyond, fill->color, 40)) << "the bar is filled halfway";

    EXPECT_TRUE(near(frame.pixel(145, 145), toast.background, 3)) << "the toast covers the button below it";
    // The toast sets no text colour, so this relies on overlay text being white by default. Its
    // background has full alpha, so the button's white label beneath doesn't add to the count.
    int ink = 0;
    for (int y = 140; y < 200; ++y)
        for (int x = 70; x < 470; ++x) ink += isWhite(frame.pixel(x, y));
    EXPECT_GT(ink, 150);
}

TEST_F(WindowTest, AWorldLabelPassingThroughEverySizeKeepsToAFewInTheAtlas) {
    addCamera({0, 0, 0}, Quat::identity());
    auto label = World::get().create("Count");
    auto text = label->addComponent<RichTextLabel>();
    text->inWorld = true;
    text->text = "1234567890";
    text->fontSize = 0.5f;
    for (int frame = 0; frame < 120; ++frame) {
        // The distance goes from 1 to 60.5, so the digits shrink about sixtyfold and nearly every
        // frame would want a size of its own: up to 1200 glyphs if none were shared.
        label->transform().setPosition({0, 0, 1.0f + float(frame) * 0.5f});
        runMainLoop(*port, 1);
    }
    const GlyphAtlas& atlas = port->renderer().glyphAtlas();
    EXPECT_EQ(atlas.generation(), 0u);
    EXPECT_LE(atlas.glyphCount(), 10u * 12u) << "ten digits at a dozen sizes at most";
    // The limits above would also hold if the label were never drawn; this rules that out.
    EXPECT_GT(port->renderer().stats().worldTextGlyphs, 0u);
}

// Makes its own port instead of using the fixture, whose SetUp leaves tryGlEs at its default. The
// scene has no text or sprite, so no content directory is prepared.
TEST(WindowContextTest, TheDesktopCoreContextDrawsWithTheSameShaders) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    SdlPortOptions options;
    options.fixedStep = 1.0f / 60;
    options.tryGlEs = false;
    SdlPort port(options);
    // Checked first, since the rest would prove nothing about this context if the port had chosen
    // another dialect.
    EXPECT_EQ(port.dialect(), ShaderDialect::Core330);
    addGradient(kSkyTop, kSkyMid);
    addFieldCamera();
    addArrows(20, 5, 0.5f, kArrowColor);
    port.captureNextFrame();
    runMainLoop(port, 1);
    auto frame = port.takeCapture();
    ASSERT_TRUE(frame);
    EXPECT_TRUE(near(frame->pixel(270, 959), kSkyTop, 3));
    EXPECT_EQ(port.renderer().stats().meshInstances, 20u);
    int arrowPixels = 0;
    // Looks at every second pixel both ways, a quarter of them all, so 200 hits stand for roughly
    // 800 pixels of arrow.
    for (int y = 0; y < 960; y += 2)
        for (int x = 0; x < 540; x += 2) arrowPixels += isArrow(frame->pixel(x, y));
    EXPECT_GT(arrowPixels, 200);
}

}  // namespace
}  // namespace quiver
