#include "platform/backend/sdl/sdl_audio_device.h"

#include <SDL.h>

#include <string>

#include "platform/audio/headless_audio_device.h"
#include "platform/core/log.h"

namespace quiver {

namespace {

SDL_AudioSpec wantedSpec(void* self, SDL_AudioCallback callback) {
    SDL_AudioSpec want{};
    want.freq = 48000;
    want.format = AUDIO_S16SYS;
    want.channels = 2;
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

std::unique_ptr<AudioDevice> SdlAudioDevice::open() {
    std::string reason;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        reason = SDL_GetError();
    } else {
        std::unique_ptr<SdlAudioDevice> device(new SdlAudioDevice(48000, 2));
        // SDL converts from this format to the device's own, so the mixer always makes exactly this.
        SDL_AudioSpec want = wantedSpec(device.get(), &SdlAudioDevice::callback);
        device->device_ = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
        if (device->device_ != 0) {
            SDL_PauseAudioDevice(device->device_, 0);
            Log::write(std::string("audio: ") + SDL_GetCurrentAudioDriver() + " output, 48000 Hz stereo");
            return device;
        }
        reason = SDL_GetError();
        device.reset();  // gives the audio subsystem back
    }
    if (SDL_AudioInit("dummy") == 0) {
        std::unique_ptr<SdlAudioDevice> device(new SdlAudioDevice(48000, 2));
        device->ownsDummyDriver_ = true;
        device->silent_ = true;
        SDL_AudioSpec want = wantedSpec(device.get(), &SdlAudioDevice::callback);
        device->device_ = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
        if (device->device_ != 0) {
            SDL_PauseAudioDevice(device->device_, 0);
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
