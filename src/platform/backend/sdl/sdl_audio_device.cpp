#include "platform/backend/sdl/sdl_audio_device.h"

#include <SDL.h>

#include <string>

#include "platform/audio/headless_audio_device.h"
#include "platform/core/log.h"

namespace quiver {

namespace {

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
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        reason = SDL_GetError();
    } else if (auto device = tryOpen(false, reason)) {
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
