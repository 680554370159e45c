// Audio sources on the headless device: one-shots overlap, isPlaying follows
// clip lengths on the unscaled frame clock, and sounds stop with their source.

#include "platform/audio/audio_source.h"

#include <gtest/gtest.h>

#include "platform/audio/headless_audio_device.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/core/world.h"
#include "support/recorder.h"

namespace quiver {
namespace {

constexpr float kStep = 0.125f;

// At 1000 Hz mono a sample is one millisecond, so 0.5 s becomes 500 samples. They are all zero, as
// these tests ask only how long a clip lasts.
std::shared_ptr<const AudioClip> clipOf(const char* name, float seconds) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = name;
    clip->sampleRate = 1000;
    clip->channels = 1;
    clip->samples.resize(size_t(seconds * 1000));
    return clip;
}

class AudioSourceTest : public testing::Test {
protected:
    // Sources are played on the headless device, whose count covers the sounds of all sources,
    // while isPlaying speaks for a single one.
    void SetUp() override {
        holder = World::get().create("AudioManager");
        source = holder->addComponent<AudioSource>();
    }
    void frames(int n) { test::runFrames(n, kStep); }
    HeadlessAudioDevice& device() { return *HeadlessAudioDevice::active(); }

    std::shared_ptr<const AudioClip> tap = clipOf("tap", 0.5f);
    std::shared_ptr<const AudioClip> fanfare = clipOf("fanfare", 1.0f);
    Ref<SceneObject> holder;
    Ref<AudioSource> source;
};

TEST_F(AudioSourceTest, OneShotsOverlapAndPlayingLastsUntilTheLongestEnds) {
    EXPECT_FALSE(source->isPlaying());
    source->volume = 0.5f;
    source->playOneShot(fanfare);
    frames(2);
    source->playOneShot(tap, 0.5f);
    EXPECT_EQ(device().soundingCount(), 2u) << "a one-shot does not cut off another";
    ASSERT_EQ(device().starts().size(), 2u);
    EXPECT_EQ(device().starts()[1].clip, tap);
    // The source's volume and the one-shot's own are multiplied: 0.5 * 0.5 = 0.25.
    EXPECT_FLOAT_EQ(device().starts()[1].volume, 0.25f);

    frames(3);  // 0.625 s into the fanfare, 0.375 s into the tap
    EXPECT_EQ(device().soundingCount(), 2u);
    frames(2);  // 0.875 s, 0.625 s: the tap is over
    EXPECT_EQ(device().soundingCount(), 1u);
    EXPECT_TRUE(source->isPlaying());
    // The eighth frame brings the fanfare to exactly 1.0 s, its full length, and it counts as over
    // at that point.
    frames(1);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, SoundsRunOnTheUnscaledClock) {
    Time::setTimeScale(0);
    source->clip = tap;
    source->play();
    frames(3);
    EXPECT_TRUE(source->isPlaying());
    // The fourth step reaches the tap's 0.5 s in real frame time while game time has not moved.
    frames(1);
    EXPECT_FALSE(source->isPlaying()) << "pausing game time must not hold a sound";
}

TEST_F(AudioSourceTest, PlayRestartsItsClipButLeavesOneShotsSounding) {
    source->clip = tap;
    source->playOneShot(fanfare);
    source->play();
    frames(2);
    source->play();
    // The fanfare and one tap; three would mean that play() had overlapped itself.
    EXPECT_EQ(device().soundingCount(), 2u) << "the first play() was cut off";
    // It is now 0.625 s since the first play(), longer than the tap, so only a restart from the
    // beginning can still be sounding.
    frames(3);  // the restarted tap is still sounding at 0.375 s
    EXPECT_EQ(device().soundingCount(), 2u);

    // Unlike play(), stop() ends the one-shots as well.
    source->stop();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(device().soundingCount(), 0u);
}

TEST_F(AudioSourceTest, SoundsStopWithTheirSourceAndAreNotCopied) {
    source->playOneShot(fanfare);
    // Copied while the fanfare sounds, so a copy that took over running sounds would show up as
    // playing.
    auto copy = World::get().instantiate(holder)->getComponent<AudioSource>();
    EXPECT_FALSE(copy->isPlaying());
    copy->playOneShot(tap);

    // Takes effect at once; no frame runs before the check.
    holder->setActive(false);
    EXPECT_FALSE(source->isPlaying());
    source->playOneShot(tap);
    EXPECT_FALSE(source->isPlaying()) << "an inactive source starts nothing";

    EXPECT_TRUE(copy->isPlaying());
    World::get().destroy(copy->object());
    // A single frame is 0.125 s, too short for the 0.5 s tap to end by itself, so the silence
    // comes from destroying its source.
    frames(1);
    EXPECT_EQ(device().soundingCount(), 0u);
}

TEST_F(AudioSourceTest, AOneShotWithoutAClipIsReported) {
    LogCapture log;
    // A missing clip is harmless: it starts nothing and is logged with the name of the object.
    source->playOneShot(nullptr);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(log.contains("AudioSource on 'AudioManager': playOneShot without a clip"));
}

}  // namespace
}  // namespace quiver
