/*
 * Checks how the progress bar turns the places of two track markers and a player into a slider
 * value and an image fill. Each test builds a ProgressBar, which wires a SliderScript to fresh
 * objects, then runs a frame so that the script computes its numbers, and reads them back. Objects
 * are moved between frames to show that nothing is measured just once.
 */
#include "presentation/slider_script.h"

#include <gtest/gtest.h>

#include "platform/core/process_state.h"
#include "platform/core/world.h"
#include "support/recorder.h"

namespace quiver {
namespace {

// Markers under a moved parent, so only world positions give the right distances.
struct ProgressBar {
    Ref<SceneObject> start, end, player;
    Ref<Slider> slider;
    Ref<Image> fill;
    Ref<SliderScript> script;

    ProgressBar(Vec3 endLocal, Vec3 playerLocal) {
        auto& w = World::get();
        World::Batch batch;
        auto track = w.create("Track");
        track->transform().setLocalPosition(kTrack);
        start = w.create("PlatformA", track);
        end = w.create("PlatformB", track);
        end->transform().setLocalPosition(endLocal);
        player = w.create("Player");
        // The player has no parent, so the track's offset is added by hand; the given position is
        // then relative to the start marker.
        player->transform().setPosition(kTrack + playerLocal);
        slider = w.create("Slider")->addComponent<Slider>();
        // Set to the opposite of what the script must leave behind, so the first-frame test sees a
        // real change.
        slider->setWholeNumbers(true);
        fill = w.create("Fill")->addComponent<Image>();
        script = w.create("Progress")->addComponent<SliderScript>();
        script->mainSlider = slider;
        script->PlatformA = start;
        script->PlatformB = end;
        script->Player = player;
        script->filler = fill;
    }

    static constexpr Vec3 kTrack{3, 0, 100};
};

TEST(SliderScriptTest, TheFirstFrameSetsTheRangeToAHundredInFractions) {
    ProgressBar bar({0, 0, 10}, {0, 0, 0});
    test::runFrames(1);
    EXPECT_EQ(bar.slider->minValue(), 0);
    EXPECT_EQ(bar.slider->maxValue(), 100);
    EXPECT_FALSE(bar.slider->wholeNumbers());
}

TEST(SliderScriptTest, ProgressIsTheDistanceFromTheStartOverTheTrackLength) {
    struct Case {
        const char* name;
        Vec3 end, player;
        float distance, progress, value, fill;
    };
    // Distance has no direction: 2.5 behind the start of a track of 10 still gives 0.25. At 15,
    // Progress runs on to 1.5 while the slider and the fill stop at 100 and 1. Markers at one
    // place give 0, not a division by zero.
    const Case cases[] = {
        {"at the start marker", {0, 0, 10}, {0, 0, 0}, 10, 0, 0, 0},
        {"sideways, halfway by distance", {0, 0, 10}, {5, 0, 0}, 10, 0.5f, 50, 0.5f},
        {"at the end marker", {0, 0, 10}, {0, 0, 10}, 10, 1, 100, 1},
        {"at the end marker's distance elsewhere", {0, 0, 10}, {0, 10, 0}, 10, 1, 100, 1},
        {"beyond the end marker", {0, 0, 10}, {0, 0, 15}, 10, 1.5f, 100, 1},
        {"behind the start marker", {0, 0, 10}, {0, 0, -2.5f}, 10, 0.25f, 25, 0.25f},
        {"markers at the same position", {0, 0, 0}, {0, 0, 4}, 0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ProcessState::reset();
        ProgressBar bar(c.end, c.player);
        test::runFrames(1);
        EXPECT_FLOAT_EQ(bar.script->platformDistance, c.distance);
        EXPECT_FLOAT_EQ(bar.script->Progress, c.progress);
        EXPECT_FLOAT_EQ(bar.slider->value(), c.value);
        EXPECT_FLOAT_EQ(bar.fill->fillAmount(), c.fill);
    }
}

// The player goes from 2 to 10 as the track grows from 10 to 20, so the bar must read 10 / 20, or
// 50. A length kept from the first frame would give 100.
TEST(SliderScriptTest, MovingMarkersAndPlayerAreFollowed) {
    ProgressBar bar({0, 0, 10}, {0, 0, 2});
    test::runFrames(1);
    bar.end->transform().setLocalPosition({0, 0, 20});
    bar.player->transform().translate({0, 0, 8});
    test::runFrames(1);
    EXPECT_FLOAT_EQ(bar.script->platformDistance, 20);
    EXPECT_FLOAT_EQ(bar.slider->value(), 50);
    EXPECT_FLOAT_EQ(bar.fill->fillAmount(), 0.5f);
}

}  // namespace
}  // namespace quiver
