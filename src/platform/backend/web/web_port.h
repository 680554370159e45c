#pragma once
// The browser port: a WebGL2 context on the page's canvas, the GL renderer
// (WebGL2 is GL ES 3.0, so the shaders and entry points are the desktop
// ones), touch and mouse input, and the frame step.
//
// Canvas: its CSS size is the page's business; the backbuffer follows it at
// the device pixel ratio (CSS size x devicePixelRatio, checked every poll),
// and the engine's Screen is kept at the backbuffer's size in pixels. No
// multisampling unless asked: at a phone's ratio the pixels are finer than an
// edge's stair steps show, and a browser drawing on the CPU spends about a
// third of the game's frame on a multisampled one.
//
// The ratio is capped when frames miss their budget (FramePacer: the device's
// ratio, then 1.5, 1 and 0.75, one rung or more at a time) and stays down for
// the page's life, so the drawing size never swings back and forth. A new cap
// waits until no finger is down: a drag's positions are backbuffer pixels, and
// a backbuffer resized under it would make the finger jump. A fixed cap
// (WebPortOptions::pixelRatioCap) turns the stepping off.
//
// Input: every touch on the canvas is a finger (the browser's touch
// identifier is the raw id); the mouse is one more finger, for desktop
// browsers. Positions arrive in CSS pixels relative to the canvas and are
// turned into backbuffer pixels with the origin at the bottom left, as
// everywhere in the engine. Touches are taken from the page (no scrolling,
// zooming or emulated mouse events).
//
// Step: the time since the last frame, clamped to kMaxStep, or a fixed step
// when one is given. The page being hidden pauses the game: the fingers that
// were down are cancelled, the frames stop (even where the browser keeps
// sending animation frames) and the sound is suspended; when it is shown
// again the frames and, if it had started, the sound go on, and the clock
// restarts, so the hidden time is not one long step.
//
// Frame times: the last kFrameSamples intervals between the animation frames'
// times (what the display shows: a dropped frame is a longer one, a callback
// started late within its frame is not) and the time each frame's work took,
// in milliseconds (frameTimesJson()).
//
// Frames: runBrowserMainLoop() hands the loop to the browser, one engine
// frame per animation frame, and returns at once. One port at a time.

// Port code only: the targets that link a port library define QUIVER_PORT_CODE.
#ifndef QUIVER_PORT_CODE
#error "a backend header is port code: game and engine code reach the port through platform/engine/port.h"
#endif

#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/engine/port.h"
#include "platform/render/frame_pacing.h"
#include "platform/render/gl/gl_api.h"

struct EmscriptenTouchEvent;
struct EmscriptenMouseEvent;
struct EmscriptenVisibilityChangeEvent;

namespace quiver {

class GlRenderer;

class WebPortError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct WebPortOptions {
    std::string canvas = "#canvas";  // CSS selector of the page's canvas
    float fixedStep = 0;             // seconds; 0 measures each frame
    double pixelRatioCap = 0;        // at most this many backbuffer pixels per CSS pixel; 0 steps by the budget
    bool antialias = false;          // a multisampled backbuffer
};

class WebPort : public Port {
public:
    static constexpr float kMaxStep = 0.1f;
    static constexpr int64_t kMouseFinger = -1;
    static constexpr int kFrameSamples = 600;

    // Creates the WebGL2 context, the renderer (installed in the engine) and
    // the input listeners. Throws WebPortError when the browser offers no WebGL2.
    explicit WebPort(WebPortOptions options = {});
    ~WebPort() override;
    WebPort(const WebPort&) = delete;
    WebPort& operator=(const WebPort&) = delete;

    bool pollEvents(TouchInput& input) override;
    float frameStep() override;
    // The measured step before the kMaxStep clamp; none with a fixed step.
    std::optional<float> measuredStep() const override { return measured_; }
    // The browser shows the frame when the animation-frame callback returns.
    void present() override {}

    // The next pollEvents() ends the loop.
    void requestQuit() { quit_ = true; }

    GlRenderer& renderer() { return *renderer_; }
    // Backbuffer pixels per CSS pixel.
    double pixelRatio() const { return pixelRatio_; }
    // The browser's devicePixelRatio and the cap on it (0: none yet).
    double devicePixelRatio() const { return devicePixelRatio_; }
    double pixelRatioCap() const { return cap_; }
    bool paused() const { return paused_; }

    // Called by the main loop after each frame: the animation frame's time (the
    // intervals) and the clock's around the frame's work (the work).
    void frameDone(double frameTimeMs, double startMs, double endMs);
    // {"intervals": [...], "work": [...]}: the last frames, oldest first, in milliseconds.
    std::string frameTimesJson() const;

    // navigator.language, such as "en-US" or "zh-CN"; "en" when the browser says none.
    static std::string browserLanguage();

private:
    struct RawEvent {
        enum class Kind { Down, Move, Up, Cancel } kind;
        int64_t id;
        double cssX, cssY;
    };

    static int onTouch(int type, const EmscriptenTouchEvent* event, void* self);
    static int onMouse(int type, const EmscriptenMouseEvent* event, void* self);
    static int onVisibility(int type, const EmscriptenVisibilityChangeEvent* event, void* self);
    void listen();
    void unlisten();
    void updateCanvasSize();
    void pause(bool hidden);
    void keepToBudget(double intervalMs);
    void pointer(RawEvent::Kind kind, int64_t id, double cssX, double cssY);
    Vec2 toScreen(double cssX, double cssY) const;

    WebPortOptions options_;
    intptr_t context_ = 0;
    std::string description_;
    std::unique_ptr<GlApi> gl_;
    std::unique_ptr<GlRenderer> renderer_;
    int drawableWidth_ = 0, drawableHeight_ = 0;
    double cssWidth_ = 1, cssHeight_ = 1;
    double pixelRatio_ = 1;
    double devicePixelRatio_ = 1;
    double cap_ = 0;
    double drawnCap_ = 0;  // the cap the backbuffer follows: cap_ once no finger is down
    bool paused_ = false;
    double lastFrameTimeMs_ = 0;
    std::vector<float> intervals_, work_;  // rings of kFrameSamples
    size_t nextSample_ = 0;
    FramePacer pacer_;
    double lastFrameMs_ = 0;
    std::optional<float> measured_;
    bool restartClock_ = true;
    bool quit_ = false;
    bool mouseDown_ = false;
    std::vector<RawEvent> pending_;
    std::vector<int64_t> fingersDown_;
};

// Runs `port` from the browser's animation frames, one engine frame per
// callback (pollEvents, Engine::frame, present), and returns at once. The
// loop ends when pollEvents() returns false. `onFrame`, when given, runs
// after each frame.
void runBrowserMainLoop(Port& port, void (*onFrame)() = nullptr);

}  // namespace quiver
