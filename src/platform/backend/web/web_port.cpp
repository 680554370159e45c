/*
 * Touch, mouse and visibility callbacks run between frames; pointer events are queued in CSS
 * pixels, and browserFrame() handles the queue once per animation frame. There pollEvents() refits
 * the canvas before it converts the queued positions, so they match the size this frame draws at.
 * frameStep() then measures the step, the engine runs, and frameDone() records the timing and
 * passes the interval to the pacer. A cap chosen by the pacer comes back in through
 * updateCanvasSize() at a later poll. Hiding the page cuts across all this in pause(), which
 * empties the finger list and restarts both clocks.
 */
#include "platform/backend/web/web_port.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>

#include "platform/backend/web/web_audio_device.h"
#include "platform/core/log.h"
#include "platform/engine/engine.h"
#include "platform/render/gl/gl_renderer.h"
#include "platform/ui/screen.h"

namespace quiver {

namespace {

// Touches on the canvas are the game's alone: no scrolling or zooming, no
// text selection, and no emulated mouse events after them.
constexpr EM_BOOL kConsumed = EM_TRUE;

// stringToUTF8 writes at most `size` bytes, terminator included, so an overlong tag is cut instead
// of running past the buffer.
EM_JS(void, quiver_browser_language, (char* out, int size), {
    var language = (typeof navigator !== "undefined" && navigator.language) || "en";
    stringToUTF8(language, out, size);
});

// The time of the animation frame being drawn, as the browser gives it to
// every animation callback of the frame (the document timeline's time during
// one): frames come at the display's period unless one is dropped, however
// late within its frame a busy page's callback starts. The clock where a
// browser has no document timeline.
EM_JS(double, quiver_animation_frame_time, (), {
    var timeline = typeof document !== "undefined" ? document.timeline : null;
    var time = timeline ? timeline.currentTime : null;
    return typeof time === "number" ? time : performance.now();
});

// The callback of emscripten_set_main_loop takes no argument, so what browserFrame() needs is kept
// here. The pointers are borrowed: the port has to outlive the loop.
struct MainLoop {
    Port* port = nullptr;
    WebPort* web = nullptr;  // the port, when it is the browser's, for its frame times
    void (*onFrame)() = nullptr;
};
MainLoop mainLoop;

void browserFrame() {
    auto& engine = Engine::get();
    double frameTime = quiver_animation_frame_time();
    double start = emscripten_get_now();
    // A false return leaves before the step is taken, so the frame that ends the loop is neither
    // run, presented nor timed.
    if (!mainLoop.port->pollEvents(engine.input())) {
        emscripten_cancel_main_loop();
        Log::write("web: main loop ended after " + std::to_string(engine.time().frameCount) + " frames");
        return;
    }
    // frameStep() stores the value that measuredStep() returns, so it must run first. Written as
    // two arguments of one call, their order would be unspecified.
    float step = mainLoop.port->frameStep();
    engine.frame(step, mainLoop.port->measuredStep());
    mainLoop.port->present();
    if (mainLoop.onFrame) mainLoop.onFrame();
    // The end time is read after onFrame, so the hook's own time counts as work.
    if (mainLoop.web) mainLoop.web->frameDone(frameTime, start, emscripten_get_now());
}

// Writes the ring as a JSON array starting at `next`, the oldest sample once the ring is full:
// with 600 samples and next = 2 the order is 2 to 599, then 0, 1. While the ring is filling, next
// is 0 and push order is already right. An empty ring skips the loop, and with it the modulo by
// zero, and gives "[]".
std::string numbers(const std::vector<float>& ring, size_t next) {
    std::string text = "[";
    for (size_t i = 0; i < ring.size(); ++i) {
        if (i) text += ",";
        text += std::to_string(ring[(next + i) % ring.size()]);
    }
    return text + "]";
}

}  // namespace

std::string WebPort::browserLanguage() {
    char language[64] = {};
    quiver_browser_language(language, int(sizeof language));
    return language[0] ? language : "en";
}

// cap_ reads options_, not the moved-from parameter, which works because options_ is declared
// before cap_. The listeners are installed last, so a constructor that throws leaves no callback
// holding a pointer to a half-built port.
WebPort::WebPort(WebPortOptions options) : options_(std::move(options)), cap_(options_.pixelRatioCap) {
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.majorVersion = 2;
    attributes.minorVersion = 0;
    attributes.alpha = EM_FALSE;
    attributes.depth = EM_TRUE;
    attributes.stencil = EM_FALSE;
    attributes.antialias = options_.antialias ? EM_TRUE : EM_FALSE;
    attributes.preserveDrawingBuffer = EM_FALSE;
    context_ = emscripten_webgl_create_context(options_.canvas.c_str(), &attributes);
    // A valid handle is positive; a failure comes back as zero or a negative code, which the
    // message passes on.
    if (context_ <= 0)
        throw WebPortError("this browser offers no WebGL2 context on " + options_.canvas + " (error " +
                           std::to_string(context_) + ")");
    emscripten_webgl_make_context_current(context_);
    try {
        gl_ = std::make_unique<GlApi>(GlApi::load(&emscripten_webgl_get_proc_address));
        description_ = contextDescription(*gl_);
        // Runs before the renderer is built, so Screen already holds the backbuffer's size by
        // then.
        updateCanvasSize();
        renderer_ = std::make_unique<GlRenderer>(*gl_, ShaderDialect::Es300);
    } catch (const GlError& e) {
        // No destructor runs for an object whose constructor throws, so the context has to be
        // released here.
        emscripten_webgl_destroy_context(context_);
        throw WebPortError(e.what());
    }
    Engine::get().setRenderer(renderer_.get());
    listen();
    Log::write("web: " + std::to_string(drawableWidth_) + "x" + std::to_string(drawableHeight_) + " pixels (" +
               std::to_string(pixelRatio_) + " per CSS pixel), " + description_);
}

// Teardown runs backwards: first the callbacks that hold `this`, then the engine's pointer, then
// the renderer while its context still exists. The engine's pointer is cleared only if it is still
// this port's renderer, so one installed since stays in place.
WebPort::~WebPort() {
    unlisten();
    if (Engine::get().renderer() == renderer_.get()) Engine::get().setRenderer(nullptr);
    renderer_.reset();
    emscripten_webgl_destroy_context(context_);
}

void WebPort::listen() {
    const char* canvas = options_.canvas.c_str();
    emscripten_set_touchstart_callback(canvas, this, EM_TRUE, &WebPort::onTouch);
    emscripten_set_touchmove_callback(canvas, this, EM_TRUE, &WebPort::onTouch);
    emscripten_set_touchend_callback(canvas, this, EM_TRUE, &WebPort::onTouch);
    emscripten_set_touchcancel_callback(canvas, this, EM_TRUE, &WebPort::onTouch);
    emscripten_set_mousedown_callback(canvas, this, EM_TRUE, &WebPort::onMouse);
    emscripten_set_mousemove_callback(canvas, this, EM_TRUE, &WebPort::onMouse);
    emscripten_set_mouseup_callback(canvas, this, EM_TRUE, &WebPort::onMouse);
    emscripten_set_mouseleave_callback(canvas, this, EM_TRUE, &WebPort::onMouse);
    emscripten_set_visibilitychange_callback(this, EM_TRUE, &WebPort::onVisibility);
}

// A null callback removes the handler of that event on that target, so this list has to match
// listen() entry for entry.
void WebPort::unlisten() {
    const char* canvas = options_.canvas.c_str();
    emscripten_set_touchstart_callback(canvas, nullptr, EM_TRUE, nullptr);
    emscripten_set_touchmove_callback(canvas, nullptr, EM_TRUE, nullptr);
    emscripten_set_touchend_callback(canvas, nullptr, EM_TRUE, nullptr);
    emscripten_set_touchcancel_callback(canvas, nullptr, EM_TRUE, nullptr);
    emscripten_set_mousedown_callback(canvas, nullptr, EM_TRUE, nullptr);
    emscripten_set_mousemove_callback(canvas, nullptr, EM_TRUE, nullptr);
    emscripten_set_mouseup_callback(canvas, nullptr, EM_TRUE, nullptr);
    emscripten_set_mouseleave_callback(canvas, nullptr, EM_TRUE, nullptr);
    emscripten_set_visibilitychange_callback(nullptr, EM_TRUE, nullptr);
}

int WebPort::onTouch(int type, const EmscriptenTouchEvent* event, void* self) {
    auto* port = static_cast<WebPort*>(self);
    RawEvent::Kind kind = type == EMSCRIPTEN_EVENT_TOUCHSTART  ? RawEvent::Kind::Down
                          : type == EMSCRIPTEN_EVENT_TOUCHMOVE ? RawEvent::Kind::Move
                          : type == EMSCRIPTEN_EVENT_TOUCHEND  ? RawEvent::Kind::Up
                                                               : RawEvent::Kind::Cancel;
    // The list can also hold fingers this event is not about. Without the isChanged test, lifting
    // one finger would lift the others too.
    for (int i = 0; i < event->numTouches; ++i) {
        const EmscriptenTouchPoint& t = event->touches[i];
        if (t.isChanged) port->pointer(kind, int64_t(t.identifier), double(t.targetX), double(t.targetY));
    }
    // Browsers start sound only from a gesture.
    if (kind != RawEvent::Kind::Move) WebAudioDevice::resumeAfterGesture();
    return kConsumed;
}

int WebPort::onMouse(int type, const EmscriptenMouseEvent* event, void* self) {
    auto* port = static_cast<WebPort*>(self);
    double x = double(event->targetX), y = double(event->targetY);
    switch (type) {
        case EMSCRIPTEN_EVENT_MOUSEDOWN:
            // Button 0 is the main button. A press while the mouse finger is already down is
            // swallowed, so there is one Down per Up.
            if (event->button != 0 || port->mouseDown_) return kConsumed;
            port->mouseDown_ = true;
            port->pointer(RawEvent::Kind::Down, kMouseFinger, x, y);
            WebAudioDevice::resumeAfterGesture();
            break;
        case EMSCRIPTEN_EVENT_MOUSEMOVE:
            if (port->mouseDown_) port->pointer(RawEvent::Kind::Move, kMouseFinger, x, y);
            break;
        // Leaving the canvas counts as a release: the listeners are on the canvas, so a button let
        // go outside it would never be reported and the finger would stay down. A leave is not
        // tied to a button, hence the button test for mouse-up alone.
        case EMSCRIPTEN_EVENT_MOUSEUP:
        case EMSCRIPTEN_EVENT_MOUSELEAVE:
            if (!port->mouseDown_ || (type == EMSCRIPTEN_EVENT_MOUSEUP && event->button != 0)) return kConsumed;
            port->mouseDown_ = false;
            port->pointer(RawEvent::Kind::Up, kMouseFinger, x, y);
            break;
        default: break;
    }
    return kConsumed;
}

int WebPort::onVisibility(int, const EmscriptenVisibilityChangeEvent* event, void* self) {
    static_cast<WebPort*>(self)->pause(event->hidden);
    return EM_FALSE;
}

void WebPort::pause(bool hidden) {
    if (hidden == paused_) return;
    paused_ = hidden;
    // Two clocks restart: this flag is for frameStep(), and the zero below tells frameDone() that
    // there is no earlier frame, so the hidden time becomes neither a step nor an interval sample.
    restartClock_ = true;
    lastFrameTimeMs_ = 0;
    pacer_.restart();
    if (hidden) {
        // The loop is about to pause, so these cancels wait in the queue and reach the input at
        // the first poll after the page is shown.
        for (int64_t id : fingersDown_) pending_.push_back({RawEvent::Kind::Cancel, id, 0, 0});
        fingersDown_.clear();
        mouseDown_ = false;
        emscripten_pause_main_loop();
        WebAudioDevice::suspendWhileHidden();
        Log::write("web: page hidden, the game pauses");
    } else {
        emscripten_resume_main_loop();
        WebAudioDevice::resumeWhenShown();
        Log::write("web: page shown, the game goes on");
    }
}

// The first frame after a start or a pause has no predecessor, so it just leaves its time behind.
// Its work is not stored either: both rings grow together and share nextSample_, so one index
// means the same frame in both.
void WebPort::frameDone(double frameTimeMs, double startMs, double endMs) {
    if (intervals_.empty()) {
        intervals_.reserve(kFrameSamples);
        work_.reserve(kFrameSamples);
    }
    bool first = lastFrameTimeMs_ == 0;
    double interval = frameTimeMs - lastFrameTimeMs_;
    lastFrameTimeMs_ = frameTimeMs;
    if (first) return;
    if (intervals_.size() < size_t(kFrameSamples)) {
        intervals_.push_back(float(interval));
        work_.push_back(float(endMs - startMs));
    } else {
        // The ring is full, so the oldest sample is overwritten: the 601st goes to index 0 and
        // nextSample_ moves to 1, now the oldest.
        intervals_[nextSample_] = float(interval);
        work_[nextSample_] = float(endMs - startMs);
        nextSample_ = (nextSample_ + 1) % size_t(kFrameSamples);
    }
    keepToBudget(interval);
}

void WebPort::keepToBudget(double intervalMs) {
    // A cap waiting for the fingers to lift is already decided.
    if (options_.pixelRatioCap > 0 || cap_ != drawnCap_) return;
    std::optional<double> cap = pacer_.frame(intervalMs, pixelRatio_);
    if (!cap) return;
    // The canvas is resized later, by updateCanvasSize(), so pixelRatio_ in the log line is still
    // the ratio being left.
    cap_ = *cap;
    Log::write("web: frames take " + std::to_string(pacer_.lastMedianMs()) + " ms at " + std::to_string(pixelRatio_) +
               " pixels per CSS pixel; drawing at " + std::to_string(cap_) + " from now on");
}

std::string WebPort::frameTimesJson() const {
    return "{\"intervals\":" + numbers(intervals_, nextSample_) + ",\"work\":" + numbers(work_, nextSample_) + "}";
}

// Keeps each id's events in the order Down, Moves, then one Up or Cancel, by dropping what does
// not fit. A finger cancelled by pause() is no longer listed, so its late touch-end is ignored
// here.
void WebPort::pointer(RawEvent::Kind kind, int64_t id, double cssX, double cssY) {
    auto down = std::find(fingersDown_.begin(), fingersDown_.end(), id);
    bool isDown = down != fingersDown_.end();
    switch (kind) {
        case RawEvent::Kind::Down:
            if (isDown) return;
            fingersDown_.push_back(id);
            break;
        case RawEvent::Kind::Move:
            if (!isDown) return;
            break;
        case RawEvent::Kind::Up:
        case RawEvent::Kind::Cancel:
            if (!isDown) return;
            fingersDown_.erase(down);
            break;
    }
    pending_.push_back({kind, id, cssX, cssY});
}

void WebPort::updateCanvasSize() {
    double cssW = 0, cssH = 0;
    emscripten_get_element_css_size(options_.canvas.c_str(), &cssW, &cssH);
    double ratio = emscripten_get_device_pixel_ratio();
    // Written as a negation so that NaN falls back to 1 as well.
    if (!(ratio > 0)) ratio = 1;
    devicePixelRatio_ = ratio;
    if (fingersDown_.empty()) drawnCap_ = cap_;
    if (drawnCap_ > 0) ratio = std::min(ratio, drawnCap_);
    // A collapsed canvas can measure 0; the floor of 1 keeps the divisions here and in toScreen()
    // finite.
    cssWidth_ = std::max(cssW, 1.0);
    cssHeight_ = std::max(cssH, 1.0);
    int width = std::max(1, int(std::lround(cssWidth_ * ratio)));
    int height = std::max(1, int(std::lround(cssHeight_ * ratio)));
    // Taken back from the rounded width: 333 CSS pixels at 1.5 give 499.5, rounded to 500, so the
    // true ratio is about 1.5015.
    pixelRatio_ = double(width) / cssWidth_;
    // Setting a canvas's size clears it even when the size is the same, so an unchanged size must
    // stop here.
    if (width == drawableWidth_ && height == drawableHeight_) return;
    emscripten_set_canvas_element_size(options_.canvas.c_str(), width, height);
    // Frame times measured at the old size say nothing about the new one.
    pacer_.restart();
    drawableWidth_ = width;
    drawableHeight_ = height;
    Screen::setSize(float(width), float(height));
}

// Scales each axis by itself and flips y. With a 400x300 CSS canvas on an 800x600 backbuffer,
// (100, 50) becomes (200, 500).
Vec2 WebPort::toScreen(double cssX, double cssY) const {
    double sx = double(drawableWidth_) / cssWidth_, sy = double(drawableHeight_) / cssHeight_;
    return {float(cssX * sx), float((cssHeight_ - cssY) * sy)};
}

bool WebPort::pollEvents(TouchInput& input) {
    updateCanvasSize();
    for (const RawEvent& e : pending_) {
        switch (e.kind) {
            case RawEvent::Kind::Down: input.fingerDown(e.id, toScreen(e.cssX, e.cssY)); break;
            case RawEvent::Kind::Move: input.fingerMove(e.id, toScreen(e.cssX, e.cssY)); break;
            case RawEvent::Kind::Up: input.fingerUp(e.id, toScreen(e.cssX, e.cssY)); break;
            case RawEvent::Kind::Cancel: input.fingerCancel(e.id); break;
        }
    }
    pending_.clear();
    return !quit_;
}

float WebPort::frameStep() {
    if (options_.fixedStep > 0) return options_.fixedStep;
    double now = emscripten_get_now();
    // With no earlier frame to measure from, one frame at 60 Hz is assumed.
    float step = restartClock_ ? 1.0f / 60.0f : float((now - lastFrameMs_) / 1000.0);
    restartClock_ = false;
    lastFrameMs_ = now;
    // Kept before the clamp: after a 250 ms stall measured_ is 0.25 while the engine steps by 0.1.
    measured_ = step;
    return std::clamp(step, 0.0f, kMaxStep);
}

void runBrowserMainLoop(Port& port, void (*onFrame)()) {
    mainLoop.port = &port;
    mainLoop.web = dynamic_cast<WebPort*>(&port);
    mainLoop.onFrame = onFrame;
    // A rate of 0 means the browser's animation frames, and EM_FALSE makes the call return instead
    // of unwinding the caller's stack.
    emscripten_set_main_loop(&browserFrame, 0, EM_FALSE);
}

}  // namespace quiver
