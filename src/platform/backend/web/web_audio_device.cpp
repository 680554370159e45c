/*
 * Connects the mixer to the browser's Web Audio. JavaScript owns the context and keeps it in
 * Module.quiverAudio; its audio callback calls the exported pull function, which mixes into the
 * open device's buffer and hands back the address. A timer pulls in its place while the context is
 * not running, so voices still advance and end. Hiding the page stops both, and showing it resumes
 * the context if it had been running.
 */
#include "platform/backend/web/web_audio_device.h"

#include <emscripten.h>

#include <string>

#include "platform/audio/headless_audio_device.h"
#include "platform/core/log.h"

namespace quiver {

namespace {

// The exported function gets no device argument, so pull() finds the device here; open() sets it
// and the destructor clears it.
WebAudioDevice* openDevice = nullptr;

// Returns the context's sample rate, or 0 when the browser has no Web Audio.
EM_JS(int, quiver_web_audio_open, (), {
    var Context = typeof window !== "undefined" && (window.AudioContext || window.webkitAudioContext);
    if (!Context) return 0;
    try {
        var context = new Context({latencyHint : "interactive"});
        var node = context.createScriptProcessor(2048, 0, 2);
        node.onaudioprocess = function(event) {
            var out = event.outputBuffer;
            var left = out.getChannelData(0), right = out.getChannelData(1);
            var frames = out.length;
            // The address is in bytes and HEAP16 is indexed by 16-bit values, hence the shift; a
            // null result becomes 0 and plays silence.
            var at = _quiver_web_audio_pull(frames) >> 1;
            if (!at) {
                left.fill(0);
                right.fill(0);
                return;
            }
            for (var i = 0; i < frames; ++i) {
                left[i] = HEAP16[at + 2 * i] / 32768;
                right[i] = HEAP16[at + 2 * i + 1] / 32768;
            }
        };
        node.connect(context.destination);
        var last = performance.now();
        var keeper = setInterval(function() {
            var now = performance.now();
            // Frames follow the real time elapsed: 50 ms at 48000 Hz is 2400. The cap of one
            // second's worth limits the work after a delayed timer.
            var frames = Math.min(Math.round((now - last) * context.sampleRate / 1000), context.sampleRate);
            last = now;
            if (context.state !== "running" && !Module.quiverAudio.hidden && frames > 0) _quiver_web_audio_pull(frames);
        }, 50);
        Module.quiverAudio = {context : context, node : node, keeper : keeper, hidden : false, wasRunning : false};
        return context.sampleRate | 0;
    } catch (e) {
        console.warn("audio: " + e);
        return 0;
    }
});

EM_JS(void, quiver_web_audio_resume, (), {
    var audio = Module.quiverAudio;
    if (audio && audio.context.state === "suspended") audio.context.resume();
});

// The hidden flag also stops the timer's pulls, so voices hold their place until the page is
// shown.
EM_JS(void, quiver_web_audio_hide, (), {
    var audio = Module.quiverAudio;
    if (!audio) return;
    audio.hidden = true;
    audio.wasRunning = audio.context.state === "running";
    if (audio.wasRunning) audio.context.suspend();
});

EM_JS(void, quiver_web_audio_show, (), {
    var audio = Module.quiverAudio;
    if (!audio) return;
    audio.hidden = false;
    if (audio.wasRunning) audio.context.resume();
});

EM_JS(void, quiver_web_audio_close, (), {
    var audio = Module.quiverAudio;
    if (!audio) return;
    clearInterval(audio.keeper);
    audio.node.disconnect();
    audio.context.close();
    Module.quiverAudio = null;
});

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE const int16_t* quiver_web_audio_pull(int frames) {
    return WebAudioDevice::pull(frames);
}

std::unique_ptr<AudioDevice> WebAudioDevice::open() {
    int rate = quiver_web_audio_open();
    if (rate <= 0) {
        Log::write("audio: this browser has no Web Audio; going on silently");
        return std::make_unique<HeadlessAudioDevice>();
    }
    std::unique_ptr<WebAudioDevice> device(new WebAudioDevice(rate));
    openDevice = device.get();
    Log::write("audio: Web Audio output, " + std::to_string(rate) + " Hz stereo (starts with the first touch)");
    return device;
}

WebAudioDevice::~WebAudioDevice() {
    // A newer device may have taken the slot, so it is cleared only when it still points here.
    if (openDevice == this) openDevice = nullptr;
    quiver_web_audio_close();
}

void WebAudioDevice::resumeAfterGesture() { quiver_web_audio_resume(); }

void WebAudioDevice::suspendWhileHidden() { quiver_web_audio_hide(); }

void WebAudioDevice::resumeWhenShown() { quiver_web_audio_show(); }

const int16_t* WebAudioDevice::pull(int frames) {
    if (!openDevice || frames <= 0) return nullptr;
    // The samples belong to the device and last until the next pull, which overwrites them and may
    // move the buffer.
    openDevice->buffer_.resize(size_t(frames) * 2);
    openDevice->mix(openDevice->buffer_.data(), size_t(frames));
    return openDevice->buffer_.data();
}

}  // namespace quiver
