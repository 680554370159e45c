// The SDL port's events and frame step, driven by events pushed into SDL's
// queue as the window system would send them.

#include "platform/backend/sdl/sdl_port.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "platform/core/log.h"
#include "platform/engine/engine.h"
#include "platform/ui/screen.h"

namespace quiver {
namespace {

class SdlPortTest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        port = std::make_unique<SdlPort>();
    }

    static void push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1); }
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
    port->frameStep();
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    push(window(SDL_WINDOWEVENT_FOCUS_LOST));
    push(window(SDL_WINDOWEVENT_FOCUS_GAINED));
    ASSERT_TRUE(port->pollEvents(Engine::get().input()));
    EXPECT_FLOAT_EQ(port->frameStep(), 1.0f / 60) << "the pause is not one long step";
    Engine::get().frame(1.0f / 60);
    ASSERT_EQ(Engine::get().input().touchCount(), 1);
    EXPECT_EQ(Engine::get().input().touch(0).phase, TouchPhase::Cancelled);
    EXPECT_TRUE(log.contains("window: paused (focus lost)"));
    EXPECT_TRUE(log.contains("window: resumed"));
}

TEST_F(SdlPortTest, AStallIsClampedAndClosingEndsTheLoop) {
    port->frameStep();
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    EXPECT_FLOAT_EQ(port->frameStep(), SdlPort::kMaxStep);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    push(quit);
    EXPECT_EQ(runMainLoop(*port, 10), 0);
}

}  // namespace
}  // namespace quiver
