// The sound player: the first copy survives, later copies remove themselves
// at once; the tap cue waits for silence, level cues always start.

#include "presentation/audio_manager.h"

#include <gtest/gtest.h>

#include "platform/audio/headless_audio_device.h"
#include "platform/core/world.h"
#include "platform/engine/engine.h"
#include "support/recorder.h"

namespace quiver {
namespace {

using test::runFrames;

std::shared_ptr<const AudioClip> clip(const std::string& name, float seconds) {
    auto c = std::make_shared<AudioClip>();
    c->name = name;
    c->sampleRate = 1000;
    c->channels = 1;
    c->samples.assign(size_t(seconds * 1000), 0);
    return c;
}

Ref<AudioManager> makeManager(const std::string& name) {
    auto o = World::get().create(name);
    World::Batch batch;
    auto source = o->addComponent<AudioSource>();
    auto m = o->addComponent<AudioManager>();
    m->audioSource = source;
    m->rotationSound = clip(name + "-tap", 0.2f);
    m->levelComplete = clip(name + "-complete", 1);
    m->levelFail = clip(name + "-fail", 1);
    return m;
}

TEST(AudioManagerTest, ALaterCopyRemovesItsObjectAtOnceAndTheFirstKeepsPlaying) {
    auto first = makeManager("first");
    EXPECT_EQ(AudioManager::instance.get(), first);
    EXPECT_TRUE(first->object()->keptAcrossLoads());
    makeManager("second");
    EXPECT_FALSE(World::get().find("second")) << "gone at once, not at the end of the frame";
    EXPECT_EQ(AudioManager::instance.get(), first);
}

TEST(AudioManagerTest, TheTapCueIsSkippedWhilePlayingLevelCuesAlwaysStart) {
    auto m = makeManager("m");
    m->PlayRotationSound();
    m->PlayRotationSound();  // the first tap still sounds
    EXPECT_EQ(m->audioSource->isPlaying(), true);
    m->PlayLevelComplete();
    m->PlayLevelFail();
    auto& device = *HeadlessAudioDevice::active();
    std::vector<std::string> started;
    for (auto& s : device.starts()) started.push_back(s.clip->name);
    EXPECT_EQ(started, (std::vector<std::string>{"m-tap", "m-complete", "m-fail"}));
    runFrames(13);  // 0.22 s: the tap is over, the level cues still sound
    m->PlayRotationSound();
    EXPECT_EQ(device.starts().size(), 3u) << "the source is still playing the level cues";
}

}  // namespace
}  // namespace quiver
