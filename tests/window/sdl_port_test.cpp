// The SDL port's events and frame step, driven by events pushed into SDL's
// queue as the window system would send them.

#include "platform/backend/sdl/sdl_port.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/engine/engine.h"
#include "platform/render/camera.h"
#include "platform/ui/screen.h"

namespace quiver {
namespace {

class SdlPortTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Set before the port is made; the 0 leaves a driver chosen in the environment in place.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        port = std::make_unique<SdlPort>();
    }

    // SDL_PushEvent returns 1 only when the event was queued. A failed ASSERT here leaves this
    // helper, not the test that called it.
    static void push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1); }
    // SDL gives finger positions as fractions of the window measured from the top left. The ids
    // are fixed, so down, motion and up belong to one finger.
    static SDL_Event finger(Uint32 type, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = 3;
        e.tfinger.fingerId = 1;
        e.tfinger.x = x;
        e.tfinger.y = y;
        return e;
    }
    static SDL_Event window(Uint8 what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = what;
        return e;
    }

    std::unique_ptr<SdlPort> port;
};

TEST_F(SdlPortTest, FingersArriveInDrawablePixelsFromTheBottomLeft) {
    EXPECT_EQ(Screen::size(), (Vec2{540, 960}));
    push(finger(SDL_FINGERDOWN, 0.25f, 0.25f));
    runMainLoop(*port, 1);
    auto& input = Engine::get().input();
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.touch(0).phase, TouchPhase::Began);
    // x is 0.25 * 540 = 135; y is flipped, (1 - 0.25) * 960 = 720.
    EXPECT_EQ(input.touch(0).position, (Vec2{135, 720}));
    push(finger(SDL_FINGERMOTION, 0.5f, 0.5f));
    runMainLoop(*port, 1);
    EXPECT_EQ(input.touch(0).position, (Vec2{270, 480}));
    push(finger(SDL_FINGERUP, 0.5f, 0.5f));
    runMainLoop(*port, 1);
    EXPECT_EQ(input.touch(0).phase, TouchPhase::Ended);
}

TEST_F(SdlPortTest, LosingFocusPausesCancelsHeldFingersAndRestartsTheClock) {
    LogCapture log;
    push(finger(SDL_FINGERDOWN, 0.5f, 0.5f));
    runMainLoop(*port, 1);
    // Starts the clock before the sleep, so the 150 ms would show in the next step if the pause
    // did not restart it.
    port->frameStep();
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    // Both events are queued before polling, so the pause begins and ends within the one
    // pollEvents call.
    push(window(SDL_WINDOWEVENT_FOCUS_LOST));
    push(window(SDL_WINDOWEVENT_FOCUS_GAINED));
    ASSERT_TRUE(port->pollEvents(Engine::get().input()));
    EXPECT_FLOAT_EQ(port->frameStep(), 1.0f / 60) << "the pause is not one long step";
    // The frame is run by hand so that the cancelled touch shows up in the input state.
    Engine::get().frame(1.0f / 60);
    ASSERT_EQ(Engine::get().input().touchCount(), 1);
    EXPECT_EQ(Engine::get().input().touch(0).phase, TouchPhase::Cancelled);
    EXPECT_TRUE(log.contains("window: paused (focus lost)"));
    EXPECT_TRUE(log.contains("window: resumed"));
}

TEST_F(SdlPortTest, AStallIsClampedAndClosingEndsTheLoop) {
    port->frameStep();
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    // The same sleep without a pause in between: here the step is cut to the maximum, not reset to
    // 1/60.
    EXPECT_FLOAT_EQ(port->frameStep(), SdlPort::kMaxStep);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    push(quit);
    EXPECT_EQ(runMainLoop(*port, 10), 0);
}

TEST_F(SdlPortTest, APausedWindowShowsItsLastFrameAgainWhenUncoveredOrResized) {
    const Color kBackground{0.8f, 0.3f, 0.1f, 1};
    World::get().create("Main Camera")->addComponent<Camera>()->backgroundColor = kBackground;
    // Draws the frame that the paused window will have to show again.
    runMainLoop(*port, 1);
    for (Uint8 event : {Uint8(SDL_WINDOWEVENT_EXPOSED), Uint8(SDL_WINDOWEVENT_SIZE_CHANGED)}) {
        SCOPED_TRACE(int(event));
        // Requested before polling, because the redraw happens inside pollEvents; no main loop
        // runs in this block. The tested event sits between losing and gaining focus, so it is
        // handled while paused.
        port->captureNextFrame();
        push(window(SDL_WINDOWEVENT_FOCUS_LOST));
        push(window(event));
        push(window(SDL_WINDOWEVENT_FOCUS_GAINED));
        ASSERT_TRUE(port->pollEvents(Engine::get().input()));
        auto shown = port->takeCapture();
        ASSERT_TRUE(shown) << "drawn and shown while paused";
        Rgba middle = shown->pixel(shown->width() / 2, shown->height() / 2);
        // The background colour times 255: 204, 76.5 and 25.5, with room for rounding.
        EXPECT_NEAR(middle.r, 204, 2);
        EXPECT_NEAR(middle.g, 77, 2);
        EXPECT_NEAR(middle.b, 26, 2);
    }
    // The same event without a focus loss must not draw from inside pollEvents.
    push(window(SDL_WINDOWEVENT_EXPOSED));
    port->captureNextFrame();
    ASSERT_TRUE(port->pollEvents(Engine::get().input()));
    EXPECT_FALSE(port->takeCapture()) << "running, the next frame shows soon enough";
}

// SDL's video start as a script: the driver each attempt comes up on ("" for an attempt that fails).
struct ScriptedVideo {
    // One entry for each attempt, used in order; at() throws if startVideo tries more often than
    // the script allows.
    std::vector<std::string> drivers;
    size_t next = 0;
    int quits = 0, waits = 0;
    // The functions hold a pointer to this object, so it must outlive them and stay where it is.
    VideoStartCalls calls() {
        // Starting uses up one entry, so the driver name is read from next - 1, the attempt just
        // made, and may only be asked for after a start. Waiting is counted without sleeping,
        // which keeps the test fast.
        return {[this] { return !drivers.at(next++).empty(); }, [this] { return drivers.at(next - 1); },
                [this] { ++quits; }, [this](int) { ++waits; }, [] { return std::string("no such display"); }};
    }
};

TEST(SdlVideoStartTest, AStandInDriverNobodyAskedForIsATransientFailureRetried) {
    struct Case {
        const char* what;
        std::string asked;
        std::vector<std::string> drivers;
        bool started;
        int attempts, quits, logLines;
    };
    const Case cases[] = {
        {"the display answers", "", {"x11"}, true, 1, 0, 0},
        {"the display drops the first connection", "", {"offscreen", "x11"}, true, 2, 1, 1},
        {"video fails to start once", "", {"", "wayland"}, true, 2, 0, 1},
        {"the display never answers", "", {"offscreen", "offscreen", "dummy"}, false, 3, 3, 3},
        {"offscreen asked for", "offscreen", {"offscreen"}, true, 1, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LogCapture log;
        ScriptedVideo video{c.drivers};
        EXPECT_EQ(startVideo(video.calls(), c.asked, 3), c.started);
        EXPECT_EQ(int(video.next), c.attempts);
        // There is a wait between attempts but none after the last, even when all three fail.
        EXPECT_EQ(video.waits, c.attempts - 1);
        EXPECT_EQ(video.quits, c.quits);
        ASSERT_EQ(int(log.lines().size()), c.logLines);
        // Of three possible lines the first two promise another attempt; the third, at i = 2, must
        // not, since no attempt follows it.
        for (size_t i = 0; i < log.lines().size(); ++i)
            EXPECT_EQ(log.lines()[i].find("trying again") != std::string::npos, int(i) + 1 < 3) << log.lines()[i];
    }
}

}  // namespace
}  // namespace quiver
