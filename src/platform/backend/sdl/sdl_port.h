#pragma once
// The desktop and phone port on SDL2: a window with a GL ES 3.0 context (a
// desktop 3.3 core context where ES is not offered), the GL renderer, finger
// input and the frame step.
//
// Window: portrait 9:16 by default (shrunk with its shape to fit a smaller
// desktop), resizable, high-DPI aware, portrait on a phone; the engine's
// Screen is kept at the drawable's size in pixels. Presenting waits for vsync
// unless told not to.
//
// Input: SDL finger events only, with mouse presses turned into touches and
// touches never into mouse events, so a mouse drag on the desktop is the same
// touch as a finger on a phone. Positions are the drawable's pixels, origin
// bottom left.
//
// Step: the measured time since the last frame, clamped to kMaxStep (a stall
// never becomes one huge step), or a fixed step when one is given.
//
// Pause: losing focus, being minimised or going to the background pauses the
// loop inside pollEvents() until the window is back (fingers that were down
// are cancelled), and the clock restarts so the pause is not one long step.
// Closing the window, or the app being terminated, ends the loop.
//
// One port at a time; it owns SDL's video subsystem while it lives.

// Port code only: the targets that link a port library define QUIVER_PORT_CODE.
#ifndef QUIVER_PORT_CODE
#error "a backend header is port code: game and engine code reach the port through platform/engine/port.h"
#endif

#include <memory>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>

#include "platform/engine/port.h"
#include "platform/render/gl/frame_image.h"
#include "platform/render/gl/gl_api.h"

struct SDL_Window;
union SDL_Event;

namespace quiver {

class GlRenderer;

class SdlPortError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct SdlPortOptions {
    std::string title = "Quiver";
    int width = 540;
    int height = 960;
    bool vsync = true;
    float fixedStep = 0;  // seconds; 0 measures each frame
    bool pauseWhenInactive = true;
    // False skips GL ES and asks for the desktop 3.3 core context straight away
    // (the fallback where ES is not offered).
    bool tryGlEs = true;
};

class SdlPort : public Port {
public:
    static constexpr float kMaxStep = 0.1f;

    // True when SDL can open a real display; SDL's offscreen and dummy video
    // drivers count only when asked for by SDL_VIDEODRIVER.
    static bool displayAvailable();
    // Makes the next window use SDL's offscreen driver (no display needed).
    static void useOffscreenDriver();

    // Opens the window, its context and renderer, and installs the renderer
    // in the engine. Throws SdlPortError with SDL's reason.
    explicit SdlPort(SdlPortOptions options = {});
    ~SdlPort() override;
    SdlPort(const SdlPort&) = delete;
    SdlPort& operator=(const SdlPort&) = delete;

    bool pollEvents(TouchInput& input) override;
    float frameStep() override;
    // The measured step before the kMaxStep clamp; none with a fixed step.
    std::optional<float> measuredStep() const override { return measured_; }
    void present() override;

    GlRenderer& renderer() { return *renderer_; }
    ShaderDialect dialect() const { return dialect_; }

    // The next present() reads its frame back before showing it.
    void captureNextFrame() { captureNext_ = true; }
    std::optional<FrameImage> takeCapture();

private:
    void openWindow();
    bool tryContext(bool es);
    void updateScreenSize();
    void handle(const SDL_Event& event, TouchInput& input);
    void pause(TouchInput& input, const char* why);
    void resume();

    SdlPortOptions options_;
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    ShaderDialect dialect_ = ShaderDialect::Es300;
    std::string description_;
    std::unique_ptr<GlApi> gl_;
    std::unique_ptr<GlRenderer> renderer_;
    int drawableWidth_ = 0, drawableHeight_ = 0;
    uint64_t lastCounter_ = 0;
    std::optional<float> measured_;
    bool quit_ = false;
    bool paused_ = false;
    bool pausedSinceLastPoll_ = false;
    bool captureNext_ = false;
    std::optional<FrameImage> capture_;
    std::set<int64_t> fingersDown_;
};

}  // namespace quiver
