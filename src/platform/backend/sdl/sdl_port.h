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
// While paused, a window uncovered or resized draws the frame again as the
// world stands (it does not change while paused) and shows it, so it never
// shows black or stale pixels. Closing the window, or the app being
// terminated, ends the loop.
//
// Display: a display server may drop a connection that comes just after
// another one closed (an X server does, now and then), and SDL then quietly
// takes its offscreen driver: a window nobody sees. Starting SDL's video
// therefore counts a stand-in driver that SDL_VIDEODRIVER did not ask for as
// a failed attempt and tries again a few times, a log line each; and the
// probe for a display keeps the video subsystem it started for the port that
// follows, so the port never reconnects right after the probe let go.
//
// One port at a time; it owns SDL's video subsystem while it lives.

// Port code only: the targets that link a port library define QUIVER_PORT_CODE.
#ifndef QUIVER_PORT_CODE
#error "a backend header is port code: game and engine code reach the port through platform/engine/port.h"
#endif

#include <functional>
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
    // A window larger than the desktop shrinks with its shape to fit; false keeps the size asked for
    // (a screenshot's).
    bool fitToDesktop = true;
    // False skips GL ES and asks for the desktop 3.3 core context straight away
    // (the fallback where ES is not offered).
    bool tryGlEs = true;
};

// The calls that start SDL's video subsystem, so the attempts can be driven without a display.
struct VideoStartCalls {
    std::function<bool()> init;  // true when the subsystem started
    std::function<std::string()> driver;
    std::function<void()> quit;
    std::function<void(int attempt)> wait;  // before attempt 2, 3, ...
    std::function<std::string()> error;
};

// Starts video in up to `attempts` attempts: true once it runs on the driver `asked` names or, with none
// asked, on a real display (not SDL's offscreen or dummy stand-in). A failed attempt is quit, logged as
// "window: ...; trying again" and waited for; after the last, the video subsystem is left stopped.
bool startVideo(const VideoStartCalls& calls, const std::string& asked, int attempts);

class SdlPort : public Port {
public:
    static constexpr float kMaxStep = 0.1f;
    static constexpr int kVideoAttempts = 5;

    // True when SDL can open a real display; SDL's offscreen and dummy video
    // drivers count only when asked for by SDL_VIDEODRIVER. When true, the
    // video subsystem stays started for the next port to take over.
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
    // While paused: draws the unchanged world again and shows it.
    void redrawPaused();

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
