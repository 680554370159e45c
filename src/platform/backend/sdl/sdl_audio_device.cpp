#include "platform/backend/sdl/sdl_audio_device.h"

#include <SDL.h>

#include <string>

#if defined(__linux__) && !defined(__ANDROID__)
#include <dlfcn.h>
#endif

#include "platform/audio/headless_audio_device.h"
#include "platform/core/log.h"

namespace quiver {

namespace {

#if defined(__linux__) && !defined(__ANDROID__)

// ALSA's library prints its own errors to stderr: on a machine without a sound
// card, SDL's probe of it gives nine "ALSA lib ..." lines before the one that
// says the game goes on silently. While the device is being opened they are
// dropped (SDL's error says why the open failed), and afterwards the library's
// own handler is back, so a working device reports as before. The library is
// reached in the copy SDL has loaded; nothing is linked or loaded for it.
class QuietAlsaProbe {
public:
    using Handler = void (*)(const char* file, int line, const char* function, int error, const char* format, ...);

    QuietAlsaProbe() {
        library_ = dlopen("libasound.so.2", RTLD_LAZY | RTLD_NOLOAD);
        if (library_) setHandler_ = reinterpret_cast<int (*)(Handler)>(dlsym(library_, "snd_lib_error_set_handler"));
        if (setHandler_) setHandler_(&ignore);
    }
    ~QuietAlsaProbe() {
        if (setHandler_) setHandler_(nullptr);  // the library's own handler
        if (library_) dlclose(library_);
    }
    QuietAlsaProbe(const QuietAlsaProbe&) = delete;
    QuietAlsaProbe& operator=(const QuietAlsaProbe&) = delete;

private:
    static void ignore(const char*, int, const char*, int, const char*, ...) {}

    void* library_ = nullptr;
    int (*setHandler_)(Handler) = nullptr;
};

#else

struct QuietAlsaProbe {};

#endif

constexpr int kOutputRate = 48000;
constexpr int kOutputChannels = 2;

SDL_AudioSpec wantedSpec(void* self, SDL_AudioCallback callback) {
    SDL_AudioSpec want{};
    want.freq = kOutputRate;
    want.format = AUDIO_S16SYS;
    want.channels = kOutputChannels;
    want.samples = 1024;
    want.callback = callback;
    want.userdata = self;
    return want;
}

}  // namespace

void SdlAudioDevice::callback(void* self, unsigned char* stream, int bytes) {
    auto* device = static_cast<SdlAudioDevice*>(self);
    size_t frames = size_t(bytes) / (sizeof(int16_t) * size_t(device->outputChannels()));
    device->mix(reinterpret_cast<int16_t*>(stream), frames);
}

std::unique_ptr<SdlAudioDevice> SdlAudioDevice::tryOpen(bool onDummyDriver, std::string& reason) {
    std::unique_ptr<SdlAudioDevice> device(new SdlAudioDevice(kOutputRate, kOutputChannels));
    device->ownsDummyDriver_ = onDummyDriver;
    device->silent_ = onDummyDriver;
    // SDL converts from this format to the device's own, so the mixer always makes exactly this.
    SDL_AudioSpec want = wantedSpec(device.get(), &SdlAudioDevice::callback);
    device->device_ = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
    if (device->device_ == 0) {
        reason = SDL_GetError();
        return nullptr;  // the device's destructor gives the driver back
    }
    SDL_PauseAudioDevice(device->device_, 0);
    return device;
}

std::unique_ptr<AudioDevice> SdlAudioDevice::open() {
    std::string reason;
    auto openOutput = [&reason]() -> std::unique_ptr<SdlAudioDevice> {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            reason = SDL_GetError();
            return nullptr;
        }
        QuietAlsaProbe quiet;
        return tryOpen(false, reason);
    };
    if (auto device = openOutput()) {
        Log::write(std::string("audio: ") + SDL_GetCurrentAudioDriver() + " output, " + std::to_string(kOutputRate) +
                   " Hz stereo");
        return device;
    }
    if (SDL_AudioInit("dummy") == 0) {
        std::string dummyReason;  // not logged: the real device's reason is the one that matters
        if (auto device = tryOpen(true, dummyReason)) {
            Log::write("audio: no output device (" + reason + "); going on silently with SDL's dummy driver");
            return device;
        }
    }
    Log::write("audio: no output device (" + reason + "), not even SDL's dummy one; going on silently");
    return std::make_unique<HeadlessAudioDevice>();
}

SdlAudioDevice::~SdlAudioDevice() {
    if (device_ != 0) SDL_CloseAudioDevice(device_);
    if (ownsDummyDriver_) SDL_AudioQuit();
    else SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

}  // namespace quiver
