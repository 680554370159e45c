// Every shipped level's replays flown headless on the screens a level is
// framed for, watching the live camera in every frame as the renderer would
// draw it (after the cameras):
// - its near plane never cuts into the bounds of anything drawn, and nothing
//   drawn comes nearer than a clearance in view (a gate passing that close
//   would fill the screen);
// - on the run, the first arrow sits in the lower third of the screen with
//   the track ahead on the screen below the HUD band;
// - while a fight framing is live, every final enemy and, until the fight is
//   decided, every arrow of the swarm is on the screen below the HUD band;
// - an onboarding hint that shows covers neither the count badge nor an
//   arrow of the swarm.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/camera/camera_brain.h"
#include "platform/core/log.h"
#include "platform/engine/engine.h"
#include "platform/engine/renderer.h"
#include "platform/render/camera.h"
#include "platform/render/framing.h"
#include "platform/render/near_plane.h"
#include "platform/ui/rect_layout.h"
#include "platform/ui/screen.h"
#include "presentation/canvas_manager.h"
#include "presentation/count_badge.h"
#include "presentation/onboarding_hint.h"
#include "replay/run_report.h"
#include "run/adder.h"
#include "run/frame_final_fight.h"
#include "run/game_manager.h"
#include "run/lock_camera_x.h"
#include "support/shipped_content.h"

namespace quiver {
namespace {

constexpr float kClearance = 1.5f;    // world units in view
constexpr float kHudBand = 0.12f;     // the top share of the screen the HUD covers
constexpr float kTrackAhead = 16;     // two rows of gates and enemies
constexpr float kTolerance = 0.005f;  // of the screen: the fight framing's damping may lag a little

// The portrait phone the levels are laid out for, a taller phone, and the squarer shape of a tablet.
const Vec2 kScreens[] = {{1080, 1920}, {1080, 2400}, {1536, 2048}};

// Stands in for the frame renderer and notes, frame by frame, what the live view gets wrong.
class CameraWatch : public Renderer {
public:
    explicit CameraWatch(Vec2 screen) : screen_(screen), aspect_(screen.x / screen.y) {}

    void render() override {
        ++frame_;
        Camera* camera = Camera::main();
        if (!camera) return;
        ViewShape shape{camera->fieldOfView, aspect_};
        Vec3 eye = camera->transform().position();
        Quat rotation = camera->transform().rotation();
        // What the near plane cuts comes nearer than the clearance too: one walk over the world finds both.
        NearPlane nearPlane = camera->nearPlane(aspect_);
        for (auto& cut : check_.cuts(NearPlane::of(eye, rotation, shape.fieldOfView, kClearance, aspect_))) {
            note(tooNear, cut.what + " comes nearer than " + std::to_string(kClearance));
            if (nearPlane.reaches(cut.bounds)) note(cuts, "the near plane cuts " + cut.what);
        }
        auto onScreen = [&](Vec3 p) { return screenFraction(p, eye, rotation, shape); };
        watchHints(onScreen);
        auto& brain = CameraBrain::get();
        VirtualCamera* live = brain.liveCamera().get();
        if (!live || brain.isBlending()) return;
        if (live->sceneObject().getComponent<LockCameraX>()) watchRun(onScreen);
        if (live->sceneObject().getComponent<FrameFinalFight>()) watchFight(onScreen);
    }

    struct Findings {
        std::vector<std::string> lines;
        long more = 0;
        std::string text() const {
            std::string out;
            for (auto& line : lines) out += line + "\n";
            if (more) out += "and " + std::to_string(more) + " more\n";
            return out;
        }
    };
    Findings cuts, tooNear, runFraming, fightFraming, hintCover;
    long fightFramesSeen = 0;

private:
    template <class OnScreen>
    void watchRun(const OnScreen& onScreen) {
        auto* swarm = Adder::instance.get().get();
        if (!swarm || swarm->arrows.empty() || !swarm->arrows[0]) return;
        Vec3 lead = swarm->arrows[0]->transform().position();
        auto at = onScreen(lead);
        if (!at || at->y > 1.0f / 3 || at->y < 0 || at->x < 0 || at->x > 1)
            note(runFraming, "the first arrow is " + where(at) + ", not in the lower third");
        auto ahead = onScreen({0, 0, lead.z + kTrackAhead});
        if (!ahead || !ScreenArea{0, 1, 0, 1 - kHudBand}.contains(*ahead))
            note(runFraming, "the track " + std::to_string(int(kTrackAhead)) + " ahead is " + where(ahead));
    }

    template <class OnScreen>
    void watchFight(const OnScreen& onScreen) {
        auto* record = GameManager::instance.get().get();
        if (!record) return;
        ++fightFramesSeen;
        std::vector<Ref<SceneObject>> shown = record->Finalenemies;
        auto* swarm = Adder::instance.get().get();
        if (swarm && !record->isWon) shown.insert(shown.end(), swarm->arrows.begin(), swarm->arrows.end());
        ScreenArea belowHud{0, 1, 0, 1 - kHudBand};
        for (auto& ref : shown) {
            SceneObject* o = ref.get();
            if (!o || !o->activeInHierarchy()) continue;
            auto bounds = hierarchyBounds(*o);
            if (!bounds) continue;
            for (const Vec3& corner : bounds->corners()) {
                auto at = onScreen(corner);
                if (at && belowHud.contains(*at, kTolerance)) continue;
                note(fightFraming, "'" + o->name + "' is " + where(at) + ", outside the fight's frame");
                break;
            }
        }
    }

    // Every hint bubble on the screen is clear of the badge's rectangle and of the box around the swarm's arrows.
    template <class OnScreen>
    void watchHints(const OnScreen& onScreen) {
        auto* canvas = CanvasManager::instance.get().get();
        if (!canvas || !canvas->inGamePanel) return;
        std::vector<Covered> covered;
        for (auto& badge : canvas->inGamePanel->getComponentsInChildren<CountBadge>(false))
            covered.push_back({"the count badge", fractionOf(RectLayout::screenRectOf(badge->sceneObject()))});
        bool checked = false;
        for (auto& hint : canvas->inGamePanel->getComponentsInChildren<OnboardingHint>(true)) {
            SceneObject* bubble = hint->bubble.get();
            if (!bubble || !bubble->activeInHierarchy()) continue;
            if (!checked) {
                checked = true;
                if (auto swarm = swarmOnScreen(onScreen)) covered.push_back({"the swarm", *swarm});
            }
            ScreenArea shown = fractionOf(RectLayout::screenRectOf(*bubble));
            for (auto& [what, area] : covered)
                if (overlap(shown, area))
                    note(hintCover, "hint '" + hint->sceneObject().name + "' at " + span(shown) + " covers " + what +
                                        " at " + span(area));
        }
    }

    struct Covered {
        std::string what;
        ScreenArea area;
    };

    ScreenArea fractionOf(Rect r) const {
        return {r.x / screen_.x, r.xMax() / screen_.x, r.y / screen_.y, r.yMax() / screen_.y};
    }
    static std::string span(ScreenArea a) {
        return "x " + std::to_string(a.left) + ".." + std::to_string(a.right) + ", y " + std::to_string(a.bottom) +
               ".." + std::to_string(a.top);
    }
    static bool overlap(ScreenArea a, ScreenArea b) {
        return a.left < b.right && b.left < a.right && a.bottom < b.top && b.bottom < a.top;
    }

    // The screen box around every corner of every arrow's bounds in front of the eye.
    template <class OnScreen>
    static std::optional<ScreenArea> swarmOnScreen(const OnScreen& onScreen) {
        auto* swarm = Adder::instance.get().get();
        if (!swarm) return std::nullopt;
        std::optional<ScreenArea> box;
        for (auto& ref : swarm->arrows) {
            SceneObject* arrow = ref.get();
            auto bounds = arrow && arrow->activeInHierarchy() ? hierarchyBounds(*arrow) : std::nullopt;
            if (!bounds) continue;
            for (const Vec3& corner : bounds->corners()) {
                auto at = onScreen(corner);
                if (!at) continue;
                if (!box) box = ScreenArea{at->x, at->x, at->y, at->y};
                box = ScreenArea{std::min(box->left, at->x), std::max(box->right, at->x), std::min(box->bottom, at->y),
                                 std::max(box->top, at->y)};
            }
        }
        return box;
    }

    static std::string where(const std::optional<Vec2>& at) {
        if (!at) return "behind the camera";
        return "at " + std::to_string(at->x) + ", " + std::to_string(at->y) + " of the screen";
    }
    void note(Findings& findings, const std::string& what) {
        if (findings.lines.size() < kMostReported)
            findings.lines.push_back("frame " + std::to_string(frame_) + ": " + what);
        else ++findings.more;
    }

    static constexpr size_t kMostReported = 8;
    Vec2 screen_;
    float aspect_;
    long frame_ = 0;
    NearPlaneCheck check_;
};

class ShippedReplayCamera : public testing::TestWithParam<std::string> {};

TEST_P(ShippedReplayCamera, FramesTheRunAndTheFightWithoutCuttingIntoAnything) {
    test::loadShippedContent();
    Replay replay = test::shippedReplay(GetParam());
    LogCapture quiet;
    for (Vec2 screen : kScreens) {
        SCOPED_TRACE(std::to_string(int(screen.x)) + "x" + std::to_string(int(screen.y)));
        Screen::setSize(screen.x, screen.y);
        CameraWatch watch(screen);
        Engine::get().setRenderer(&watch);
        playReplay(replay);
        Engine::get().setRenderer(nullptr);
        EXPECT_TRUE(watch.cuts.lines.empty()) << watch.cuts.text();
        EXPECT_TRUE(watch.tooNear.lines.empty()) << watch.tooNear.text();
        EXPECT_TRUE(watch.runFraming.lines.empty()) << watch.runFraming.text();
        EXPECT_TRUE(watch.fightFraming.lines.empty()) << watch.fightFraming.text();
        EXPECT_TRUE(watch.hintCover.lines.empty()) << watch.hintCover.text();
        if (GetParam().find("-win") != std::string::npos) {
            EXPECT_GT(watch.fightFramesSeen, 0) << "a won fight is seen through its framing";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Content, ShippedReplayCamera, testing::ValuesIn(test::shippedReplayNames()),
                         [](const testing::TestParamInfo<std::string>& caseInfo) {
                             return test::testNameOf(caseInfo.param);
                         });

}  // namespace
}  // namespace quiver
