/*
 * Holds the process's one audio device in a slot that a reset empties and get() refills with a
 * headless device; a reference from get() is good only until the next reset or install().
 */
#include "platform/audio/audio_device.h"

#include "platform/audio/headless_audio_device.h"
#include "platform/core/process_state.h"

namespace quiver {

namespace {

std::unique_ptr<AudioDevice>& installed() {
    static std::unique_ptr<AudioDevice>* device = [] {
        auto* d = new std::unique_ptr<AudioDevice>();
        ProcessState::onReset([d] { d->reset(); });
        return d;
    }();
    return *device;
}

}  // namespace

AudioDevice& AudioDevice::get() {
    auto& device = installed();
    if (!device) device = std::make_unique<HeadlessAudioDevice>();
    return *device;
}

void AudioDevice::install(std::unique_ptr<AudioDevice> device) { installed() = std::move(device); }

}  // namespace quiver
