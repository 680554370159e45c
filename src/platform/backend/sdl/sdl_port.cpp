/*
 * Starts SDL video, opens a window with a GL context and renderer, and then serves the frame loop.
 * Video may already be running from displayAvailable(), in which case the constructor takes it
 * over and the destructor releases it. In the loop, pollEvents() passes SDL events to handle(),
 * which feeds touches, tracks the drawable's size and switches the pause on and off; frameStep()
 * gives the time step and present() shows the frame. The pause state ties these together, since a
 * pause blocks inside pollEvents() and resets the clock that frameStep() reads.
 */
#include "platform/backend/sdl/sdl_port.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/core/log.h"
#include "platform/engine/engine.h"
#include "platform/render/gl/gl_renderer.h"
#include "platform/ui/screen.h"

namespace quiver {

namespace {

bool isStandInDriver(const char* name) {
    return name && (std::strcmp(name, "offscreen") == 0 || std::strcmp(name, "dummy") == 0);
}

void setHints() {
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "1");
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_ORIENTATIONS, "Portrait PortraitUpsideDown");
    SDL_SetHint(SDL_HINT_WINDOWS_DPI_AWARENESS, "permonitorv2");
}

// The asked-for size, shrunk to fit the desktop with the same shape when it is too small.
void fitToDesktop(int& width, int& height) {
    if (isStandInDriver(SDL_GetCurrentVideoDriver())) return;
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.w <= 0 || usable.h <= 0) return;
    // The smallest ratio wins and 1.0 prevents enlarging: 540x960 on a usable 1920x800 gives
    // min(1, 3.2, 0.75), so 405x720.
    double shrink = std::min({1.0, 0.9 * usable.w / width, 0.9 * usable.h / height});
    width = int(width * shrink);
    height = int(height * shrink);
}

// Folds the device and finger ids into one key, the same for a finger's down, move and up: touch 1
// with finger 2 gives 1000005.
int64_t rawFingerId(SDL_TouchID touch, SDL_FingerID finger) { return int64_t(touch) * 1000003 + int64_t(finger); }

}  // namespace

bool startVideo(const VideoStartCalls& calls, const std::string& asked, int attempts) {
    for (int attempt = 1; attempt <= attempts; ++attempt) {
        if (attempt > 1) calls.wait(attempt);
        std::string why;
        if (!calls.init()) {
            why = "SDL video did not start: " + calls.error();
        } else {
            std::string driver = calls.driver();
            if (!asked.empty() || !isStandInDriver(driver.c_str())) return true;
            why = "the display did not answer and SDL took its " + driver + " driver";
            // SDL counts subsystem starts, so without this quit the next init would just add to
            // the count and keep the same driver.
            calls.quit();
        }
        Log::write("window: " + why + " (attempt " + std::to_string(attempt) + " of " + std::to_string(attempts) +
                   (attempt < attempts ? "); trying again" : ")"));
    }
    return false;
}

namespace {

std::string askedVideoDriver() {
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    return asked ? asked : "";
}

// SDL's own calls; a little longer to wait before each later attempt, for a display server that is busy.
bool startSdlVideo() {
    // The wait grows by 50 ms per attempt: 50 ms before the second, 200 ms before the fifth.
    VideoStartCalls sdl{
        [] { return SDL_InitSubSystem(SDL_INIT_VIDEO) == 0; },
        [] { return std::string(SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : ""); },
        [] { SDL_QuitSubSystem(SDL_INIT_VIDEO); },
        [](int attempt) { SDL_Delay(Uint32(50 * (attempt - 1))); },
        [] { return std::string(SDL_GetError()); },
    };
    return startVideo(sdl, askedVideoDriver(), SdlPort::kVideoAttempts);
}

// Video that displayAvailable() started and left for the next port.
bool probeVideoHeld = false;

}  // namespace

bool SdlPort::displayAvailable() {
    if (probeVideoHeld) return true;
#if defined(__linux__) && !defined(__ANDROID__)
    // Without a display server to name, probing for one only prints complaints.
    auto set = [](const char* name) { return std::getenv(name) && *std::getenv(name); };
    if (askedVideoDriver().empty() && !set("DISPLAY") && !set("WAYLAND_DISPLAY")) return false;
#endif
    // A success is remembered, so repeated probes return at once and do not start the subsystem
    // again.
    probeVideoHeld = startSdlVideo();
    return probeVideoHeld;
}

void SdlPort::useOffscreenDriver() {
    // SDL picks its driver when video starts, so video held from a probe must be let go before the
    // variable can take effect.
    if (probeVideoHeld) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    probeVideoHeld = false;
    SDL_setenv("SDL_VIDEODRIVER", "offscreen", 1);
}

SdlPort::SdlPort(SdlPortOptions options) : options_(std::move(options)) {
    setHints();
    bool started = probeVideoHeld || startSdlVideo();
    probeVideoHeld = false;  // the port owns it now
    if (!started) throw SdlPortError(std::string("cannot start SDL video on a display: ") + SDL_GetError());
    // A constructor that throws does not get its destructor run, so whatever openWindow() had
    // created is released here by hand.
    try {
        openWindow();
    } catch (...) {
        if (context_) SDL_GL_DeleteContext(context_);
        if (window_) SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw;
    }
}

SdlPort::~SdlPort() {
    // The engine holds a plain pointer to the renderer; it is cleared before the renderer goes,
    // but only if another one has not been installed since.
    if (Engine::get().renderer() == renderer_.get()) Engine::get().setRenderer(nullptr);
    renderer_.reset();
    SDL_GL_DeleteContext(context_);
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool SdlPort::tryContext(bool es) {
    // Attributes persist between attempts, so the core attempt starts again from SDL's defaults
    // and not from what the ES one set.
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, es ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, es ? 0 : 3);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    int width = options_.width, height = options_.height;
    if (options_.fitToDesktop) fitToDesktop(width, height);
    window_ =
        SDL_CreateWindow(options_.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
    if (!window_) return false;
    context_ = SDL_GL_CreateContext(window_);
    if (context_) return true;
    // The GL attributes apply when a window is created, so the next attempt needs a window of its
    // own and this one must not be left behind.
    SDL_DestroyWindow(window_);
    window_ = nullptr;
    return false;
}

void SdlPort::openWindow() {
    if (options_.tryGlEs && tryContext(true)) {
        dialect_ = ShaderDialect::Es300;
    } else {
        // Copied now because the second attempt can overwrite SDL's error text, and the exception
        // reports both reasons.
        std::string esError = options_.tryGlEs ? SDL_GetError() : "not tried";
        if (!tryContext(false))
            throw SdlPortError("cannot open a GL ES 3.0 window (" + esError + ") nor a GL 3.3 core one (" +
                               SDL_GetError() + ")");
        dialect_ = ShaderDialect::Core330;
    }
    SDL_GL_MakeCurrent(window_, context_);
    try {
        gl_ = std::make_unique<GlApi>(GlApi::load(&SDL_GL_GetProcAddress));
    } catch (const GlError& e) {
        throw SdlPortError(e.what());
    }
    SDL_GL_SetSwapInterval(options_.vsync ? 1 : 0);
    description_ = contextDescription(*gl_);
    updateScreenSize();
    try {
        renderer_ = std::make_unique<GlRenderer>(*gl_, dialect_);
    } catch (const GlError& e) {
        throw SdlPortError(e.what());
    }
    Engine::get().setRenderer(renderer_.get());
    Log::write("window: " + std::to_string(drawableWidth_) + "x" + std::to_string(drawableHeight_) + " pixels, " +
               SDL_GetCurrentVideoDriver() + " video, " + description_);
}

void SdlPort::updateScreenSize() {
    SDL_GL_GetDrawableSize(window_, &drawableWidth_, &drawableHeight_);
    Screen::setSize(float(drawableWidth_), float(drawableHeight_));
}

bool SdlPort::pollEvents(TouchInput& input) {
    SDL_Event event;
    while (!quit_ && SDL_PollEvent(&event)) handle(event, input);
    // While paused the loop sleeps in SDL for up to 250 ms at a time, and ends when an event
    // handled here resumes or quits.
    while (paused_ && !quit_)
        if (SDL_WaitEventTimeout(&event, 250)) handle(event, input);
    // Zero makes the next frameStep() return 1/60 s and not the length of the pause. The separate
    // flag also catches a pause that began and ended within the first loop above.
    if (pausedSinceLastPoll_) lastCounter_ = 0;
    pausedSinceLastPoll_ = false;
    return !quit_;
}

void SdlPort::handle(const SDL_Event& event, TouchInput& input) {
    switch (event.type) {
        case SDL_QUIT:
        case SDL_APP_TERMINATING: quit_ = true; break;
        case SDL_APP_WILLENTERBACKGROUND: pause(input, "in the background"); break;
        case SDL_APP_DIDENTERFOREGROUND: resume(); break;
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    updateScreenSize();
                    if (paused_) redrawPaused();
                    break;
                case SDL_WINDOWEVENT_EXPOSED:
                    if (paused_) redrawPaused();
                    break;
                case SDL_WINDOWEVENT_FOCUS_LOST: pause(input, "focus lost"); break;
                case SDL_WINDOWEVENT_MINIMIZED: pause(input, "minimised"); break;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                case SDL_WINDOWEVENT_RESTORED: resume(); break;
                default: break;
            }
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            int64_t id = rawFingerId(event.tfinger.touchId, event.tfinger.fingerId);
            // SDL gives positions as fractions from the top left, so y is flipped: 0.25 on a
            // drawable 960 high becomes 720.
            Vec2 at{event.tfinger.x * float(drawableWidth_), (1.0f - event.tfinger.y) * float(drawableHeight_)};
            if (event.type == SDL_FINGERDOWN) {
                fingersDown_.insert(id);
                input.fingerDown(id, at);
            } else if (event.type == SDL_FINGERMOTION) {
                // Moves and lifts count only for fingers in the set, so one cancelled by a pause
                // stays silent until it is pressed again.
                if (fingersDown_.count(id)) input.fingerMove(id, at);
            } else if (fingersDown_.erase(id)) {
                input.fingerUp(id, at);
            }
            break;
        }
        default: break;
    }
}

// Minimising can also bring a focus loss; the second call returns early, so fingers are cancelled
// and the pause logged once.
void SdlPort::pause(TouchInput& input, const char* why) {
    if (!options_.pauseWhenInactive || paused_) return;
    for (int64_t id : fingersDown_) input.fingerCancel(id);
    fingersDown_.clear();
    paused_ = true;
    pausedSinceLastPoll_ = true;
    Log::write(std::string("window: paused (") + why + ")");
}

void SdlPort::resume() {
    if (!paused_) return;
    paused_ = false;
    Log::write("window: resumed");
}

void SdlPort::redrawPaused() {
    // A swap leaves the back buffer undefined, so the frame is drawn again rather than shown twice.
    renderer_->render();
    present();
}

float SdlPort::frameStep() {
    if (options_.fixedStep > 0) return options_.fixedStep;
    uint64_t now = SDL_GetPerformanceCounter();
    float step = lastCounter_ == 0 ? 1.0f / 60.0f
                                   : float(double(now - lastCounter_) / double(SDL_GetPerformanceFrequency()));
    lastCounter_ = now;
    // Kept before the clamp: after a stall of 0.5 s, measuredStep() reports 0.5 while the loop
    // gets 0.1.
    measured_ = step;
    return std::clamp(step, 0.0f, kMaxStep);
}

void SdlPort::present() {
    if (captureNext_) {
        capture_ = renderer_->readFrame();
        captureNext_ = false;
    }
    SDL_GL_SwapWindow(window_);
}

std::optional<FrameImage> SdlPort::takeCapture() {
    // Moving out of an optional leaves it holding a moved-from image, so the reset is what makes a
    // second call return empty.
    auto taken = std::move(capture_);
    capture_.reset();
    return taken;
}

}  // namespace quiver
