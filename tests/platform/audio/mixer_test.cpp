/*
 * Checks the mixer's output sample by sample, with clips small enough to work out by hand. Clips
 * are started as voices on a mixer with a fixed output rate and channel count, and the frames it
 * mixes are compared with the expected list. A voice keeps its place between calls of mix, so
 * consecutive calls read on through the same clips. Covered are volume and clamping, decoding of
 * clips loaded from files, the life of a voice, and conversion of rates and channels.
 */
#include "platform/audio/mixer.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace quiver {
namespace {

// Samples are interleaved, so a stereo clip of two samples is a single frame.
std::shared_ptr<const AudioClip> clip(int rate, int channels, std::vector<int16_t> samples) {
    auto c = std::make_shared<AudioClip>();
    c->name = "test";
    c->sampleRate = rate;
    c->channels = channels;
    c->samples = std::move(samples);
    return c;
}

std::vector<int16_t> mixFrames(Mixer& mixer, size_t frames) {
    // Filled with 123 beforehand, so a mix that added to the buffer, or left it alone when nothing
    // sounds, would be noticed.
    std::vector<int16_t> out(frames * size_t(mixer.outputChannels()), 123);
    mixer.mix(out.data(), frames);
    return out;
}

TEST(MixerTest, SumsOneShotsScaledByVolumeAndClampsTheSum) {
    struct Case {
        const char* name;
        std::vector<std::pair<std::vector<int16_t>, float>> voices;  // mono clips at the output rate
        std::vector<int16_t> expected;
    };
    // Three frames are mixed per case, so clips shorter than that also show the silence after
    // their end. In the clamping case the sums are 60000 and -60000, which have to stop at the
    // 16-bit limits instead of wrapping round.
    std::vector<Case> cases = {
        {"silence", {}, {0, 0, 0}},
        {"one at full volume", {{{100, -200, 300}, 1.0f}}, {100, -200, 300}},
        {"half volume", {{{100, -200, 300}, 0.5f}}, {50, -100, 150}},
        {"two summed, the shorter ends first", {{{100, 100, 100}, 1.0f}, {{10}, 1.0f}}, {110, 100, 100}},
        {"clamped high and low", {{{30000, -30000}, 1.0f}, {{30000, -30000}, 1.0f}}, {32767, -32768, 0}},
        {"volume above one counts as one", {{{1000}, 4.0f}}, {1000, 0, 0}},
    };
    for (auto& c : cases) {
        Mixer mixer(8000, 1);
        for (auto& [samples, volume] : c.voices) mixer.start(clip(8000, 1, samples), volume);
        EXPECT_EQ(mixFrames(mixer, 3), c.expected) << c.name;
    }
}

// A clip loaded from a file holds no samples until a device sounds it.
TEST(MixerTest, StartingAFilesClipDecodesItAndPlaysItsSamples) {
    auto dir = std::filesystem::path(testing::TempDir()) / ("quiver_mixer_test_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    auto file = dir / "tap.wav";
    const unsigned char wav[] =
        {'R', 'I', 'F', 'F', 42,  0,   0, 0,    'W',  'A', 'V', 'E',  'f',  'm',  't', ' ', 16,
         0,   0,   0,   1,   0,   1,   0, 0x40, 0x1F, 0,   0,   0x80, 0x3E, 0,    0,   2,   0,
         16,  0,   'd', 'a', 't', 'a', 6, 0,    0,    0,   100, 0,    0x38, 0xFF, 44,  1};  // 8 kHz mono: 100, -200,
                                                                                            // 300
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(wav), sizeof wav);
    auto loaded = AudioClip::loadWav(file);
    ASSERT_TRUE(loaded->samples.empty());
    ASSERT_EQ(loaded->frameCount(), 3u);

    Mixer mixer(8000, 1);
    mixer.start(loaded, 1.0f);
    // The file is gone before the first mix, so the samples can only have been read by start().
    std::filesystem::remove_all(dir);
    EXPECT_EQ(mixFrames(mixer, 4), (std::vector<int16_t>{100, -200, 300, 0}));
}

TEST(MixerTest, AVoiceSoundsUntilItsLastFrameIsMixedOrItIsStopped) {
    Mixer mixer(8000, 1);
    auto voice = mixer.start(clip(8000, 1, {1, 2, 3, 4, 5}), 1);
    auto stopped = mixer.start(clip(8000, 1, {7, 7, 7, 7, 7, 7, 7, 7}), 1);
    ASSERT_NE(voice, 0u);
    EXPECT_TRUE(mixer.isSounding(voice));
    // Leaves two of the voice's five frames, so the next three mixed are 4, 5 and a silent one.
    // The stopped voice would have added 7 to them.
    mixFrames(mixer, 3);
    EXPECT_TRUE(mixer.isSounding(voice));
    mixer.stop(stopped);
    EXPECT_FALSE(mixer.isSounding(stopped));
    EXPECT_EQ(mixFrames(mixer, 3), (std::vector<int16_t>{4, 5, 0}));
    EXPECT_FALSE(mixer.isSounding(voice));
    EXPECT_EQ(mixer.soundingCount(), 0u);
    // An id that was never given out is simply not sounding.
    EXPECT_FALSE(mixer.isSounding(999));
    // 0 is the id for no voice, returned for a null clip and for one without frames.
    EXPECT_EQ(mixer.start(nullptr, 1), 0u);
    EXPECT_EQ(mixer.start(clip(8000, 1, {}), 1), 0u);
}

TEST(MixerTest, ResamplesToTheOutputRateAndMapsChannels) {
    {
        Mixer mixer(8000, 1);  // a 4 kHz clip lasts twice as many output frames, midpoints interpolated
        mixer.start(clip(4000, 1, {0, 100, 200}), 1);
        // Output frame i reads the clip at i * 4000 / 8000: positions 0, 0.5, 1, 1.5 and 2.
        // Position 2.5 has no following sample to blend with and holds 200; at 3 the clip is over.
        EXPECT_EQ(mixFrames(mixer, 7), (std::vector<int16_t>{0, 50, 100, 150, 200, 200, 0}));
    }
    {
        Mixer mixer(8000, 1);  // a 16 kHz clip takes every other frame
        mixer.start(clip(16000, 1, {0, 1, 2, 3, 4, 5}), 1);
        // Positions 0, 2 and 4 are read; 6 is past the end.
        EXPECT_EQ(mixFrames(mixer, 4), (std::vector<int16_t>{0, 2, 4, 0}));
    }
    {
        Mixer mixer(8000, 2);  // mono to both channels, stereo kept apart
        mixer.start(clip(8000, 1, {10}), 1);
        mixer.start(clip(8000, 2, {1, 2}), 1);
        // One output frame is a left and right pair: 10 + 1 and 10 + 2, then a silent pair once
        // both clips have ended.
        EXPECT_EQ(mixFrames(mixer, 2), (std::vector<int16_t>{11, 12, 0, 0}));
    }
    {
        Mixer mixer(8000, 1);  // stereo to mono by the average
        mixer.start(clip(8000, 2, {100, 300}), 1);
        EXPECT_EQ(mixFrames(mixer, 1), (std::vector<int16_t>{200}));
    }
}

}  // namespace
}  // namespace quiver
