#include "platform/backend/web/web_vibrator.h"

#include <emscripten.h>

namespace quiver {

namespace {

// A browser refuses (returns false) before the page's first gesture; that is no error.
EM_JS(void, quiver_web_vibrate, (int milliseconds), {
    if (typeof navigator === "undefined" || typeof navigator.vibrate !== "function") return;
    if (navigator.vibrate(milliseconds)) Module.quiverVibrations = (Module.quiverVibrations || 0) + 1;
});

}  // namespace

void WebVibrator::pulse(int milliseconds) { quiver_web_vibrate(milliseconds); }

}  // namespace quiver
