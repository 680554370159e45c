// The SDL sound output on the dummy driver (as on a machine without sound):
// sounds still last as long as their clips, and mix over one another.

#include "platform/backend/sdl/sdl_audio_device.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include "platform/core/log.h"

namespace quiver {
namespace {

std::shared_ptr<const AudioClip> tone(float seconds) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = "tone";
    clip->sampleRate = 22050;
    clip->channels = 1;
    clip->samples.assign(size_t(seconds * 22050), 1000);
    return clip;
}

bool soundsUntilDone(AudioDevice& device, AudioDevice::Voice voice) {
    auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (device.isSounding(voice))
        if (std::chrono::steady_clock::now() > give_up) return false;
        else std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return true;
}

TEST(SdlAudioDeviceTest, TheDummyDriverPlaysVoicesToTheirEnd) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    LogCapture log;
    auto device = SdlAudioDevice::open();
    ASSERT_TRUE(dynamic_cast<SdlAudioDevice*>(device.get())) << "the dummy driver opens";
    EXPECT_TRUE(log.contains("audio: dummy output"));
    auto shortOne = device->start(tone(0.05f), 1);
    auto longOne = device->start(tone(0.4f), 1);
    EXPECT_TRUE(device->isSounding(shortOne));
    EXPECT_TRUE(device->isSounding(longOne));
    EXPECT_TRUE(soundsUntilDone(*device, shortOne));
    EXPECT_TRUE(soundsUntilDone(*device, longOne));
    auto stopped = device->start(tone(5), 1);
    device->stop(stopped);
    EXPECT_FALSE(device->isSounding(stopped));
}

TEST(SdlAudioDeviceTest, WithNoDeviceToOpenTheDummyDriverStandsInWithOneLogLine) {
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    LogCapture log;
    auto device = SdlAudioDevice::open();
    auto* sdl = dynamic_cast<SdlAudioDevice*>(device.get());
    ASSERT_TRUE(sdl);
    EXPECT_TRUE(sdl->silent());
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find("going on silently with SDL's dummy driver"), std::string::npos) << log.lines()[0];
    auto voice = device->start(tone(0.05f), 1);
    EXPECT_TRUE(soundsUntilDone(*device, voice));
}

// What the process writes to its stderr while it lives, read back by take().
class StderrCapture {
public:
    StderrCapture() : file_(std::tmpfile()) {
        std::fflush(stderr);
        saved_ = dup(2);
        dup2(fileno(file_), 2);
    }
    ~StderrCapture() { take(); }

    std::string take() {
        if (saved_ < 0) return text_;
        std::fflush(stderr);
        dup2(saved_, 2);
        close(saved_);
        saved_ = -1;
        std::rewind(file_);
        for (int c; (c = std::fgetc(file_)) != EOF;) text_ += char(c);
        std::fclose(file_);
        return text_;
    }

private:
    std::FILE* file_;
    int saved_ = -1;
    std::string text_;
};

// On a machine without a sound card the ALSA library has its own say on stderr while SDL
// probes it; the game's one log line must stand alone.
TEST(SdlAudioDeviceTest, WithoutASoundCardTheSoundLibraryPrintsNothingBesideTheOneLine) {
    setenv("SDL_AUDIODRIVER", "alsa", 1);
    LogCapture log;
    StderrCapture stderrText;
    auto device = SdlAudioDevice::open();
    std::string printed = stderrText.take();
    auto* sdl = dynamic_cast<SdlAudioDevice*>(device.get());
    if (!sdl || !sdl->silent()) GTEST_SKIP() << "this machine has a sound device: " << log.lines().at(0);
    EXPECT_EQ(printed, "");
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find("going on silently"), std::string::npos) << log.lines()[0];
}

}  // namespace
}  // namespace quiver
