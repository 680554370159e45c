// Keyframe sampling: clamping at both ends, linear position, rotation along
// the shorter arc at a steady rate.

#include "platform/anim/animation_clip.h"

#include <gtest/gtest.h>

#include <cmath>

namespace quiver {
namespace {

// q and -q are one rotation.
float rotationMatch(Quat a, Quat b) { return std::fabs(a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w); }

TEST(AnimationClipTest, SamplesBetweenKeysAndHoldsBothEnds) {
    AnimationClip clip{"Fall",
                       {Keyframe::euler(0.5f, {0, 0, 0}, {0, 0, 0}), Keyframe::euler(1.5f, {2, -4, 0}, {90, 0, 0}),
                        Keyframe::euler(2.0f, {2, -4, 6}, {90, 0, 0})}};
    struct Case {
        float time;
        Vec3 position;
        float xDegrees;
    };
    const Case cases[] = {
        {0.0f, {0, 0, 0}, 0},    {0.5f, {0, 0, 0}, 0},   {0.75f, {0.5f, -1, 0}, 22.5f}, {1.0f, {1, -2, 0}, 45},
        {1.75f, {2, -4, 3}, 90}, {2.0f, {2, -4, 6}, 90}, {9.0f, {2, -4, 6}, 90},
    };
    EXPECT_EQ(clip.length(), 2.0f);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.time);
        Keyframe k = clip.sample(c.time);
        EXPECT_NEAR(distance(k.position, c.position), 0, 1e-5f);
        EXPECT_NEAR(rotationMatch(k.rotation, Quat::euler(c.xDegrees, 0, 0)), 1, 1e-5f);
    }
}

// The cursor only saves the search: every time in any order gives sample(t)'s key, equal keys' times included.
TEST(AnimationClipTest, SamplingFromACursorGivesTheSearchedKey) {
    AnimationClip clip{"Sway",
                       {Keyframe::euler(0.25f, {0, 0, 0}, {0, 0, 0}), Keyframe::euler(0.5f, {1, 0, 0}, {0, 30, 0}),
                        Keyframe::euler(0.5f, {2, 0, 0}, {0, 60, 0}), Keyframe::euler(1.0f, {2, 3, 0}, {20, 60, 0}),
                        Keyframe::euler(2.0f, {0, 0, 0}, {0, 0, 0})}};
    const std::vector<float> orders[] = {
        {0.0f, 0.3f, 0.5f, 0.6f, 0.99f, 1.0f, 1.7f, 2.0f, 3.0f},  // forward, across every key
        {1.9f, 0.3f, 1.2f, 0.5f, 0.26f},                          // back and forth
        {0.7f, 0.7f, 0.1f, 0.7f},                                 // the same time again, before the first key
    };
    for (const auto& times : orders) {
        size_t cursor = 0;
        for (float t : times) {
            SCOPED_TRACE(t);
            Keyframe searched = clip.sample(t), stepped = clip.sample(t, cursor);
            EXPECT_EQ(stepped.time, searched.time);
            EXPECT_EQ(stepped.position, searched.position);
            EXPECT_EQ(stepped.rotation, searched.rotation);
        }
    }
}

TEST(AnimationClipTest, AClipHoldsOnePoseWhenEveryKeyIsTheSame) {
    Keyframe still = Keyframe::euler(0, {1, 2, 3}, {0, 40, 0});
    Keyframe later = still;
    later.time = 1;
    Keyframe turned = Keyframe::euler(1, {1, 2, 3}, {0, 41, 0});
    Keyframe moved = Keyframe::euler(1, {1, 2, 3.5f}, {0, 40, 0});
    EXPECT_TRUE((AnimationClip{"A", {still}}).holdsOnePose());
    EXPECT_TRUE((AnimationClip{"A", {still, later}}).holdsOnePose());
    EXPECT_FALSE((AnimationClip{"A", {still, turned}}).holdsOnePose());
    EXPECT_FALSE((AnimationClip{"A", {still, moved}}).holdsOnePose());
}

TEST(AnimationClipTest, SlerpTakesTheShorterArc) {
    Quat a = Quat::euler(0, 10, 0);
    Quat b = Quat::euler(0, 50, 0);
    Quat negatedB{-b.x, -b.y, -b.z, -b.w};
    for (Quat end : {b, negatedB}) {
        EXPECT_NEAR(rotationMatch(slerp(a, end, 0.5f), Quat::euler(0, 30, 0)), 1, 1e-5f);
        EXPECT_NEAR(rotationMatch(slerp(a, end, 1.0f), b), 1, 1e-5f);
    }
    EXPECT_NEAR(rotationMatch(slerp(a, a, 0.3f), a), 1, 1e-6f) << "equal ends must not divide by zero";
}

// A looping clip's place is std::fmod's to the bit: at and next to whole loops, after many, and over the times an
// animator reaches step by step.
TEST(AnimationClipTest, LoopedTimeIsTheExactRemainder) {
    struct Case {
        float time, length;
    };
    const Case cases[] = {{0, 1},
                          {0.5f, 1},
                          {1, 1},
                          {std::nextafter(1.f, 0.f), 1},
                          {3, 1.5f},
                          {std::nextafter(3.f, 4.f), 1.5f},
                          {2.6f, 1.3f},
                          {1e6f, 0.7f},
                          {123456.7f, 2.9f},
                          {1e9f, 0.1f},
                          {5, 1e-4f}};
    for (const Case& c : cases)
        EXPECT_EQ(loopedTime(c.time, c.length), std::fmod(c.time, c.length)) << c.time << " in " << c.length;
    for (float length : {0.3f, 1.3f, 2.0f / 3}) {
        float time = 0;
        for (int step = 0; step < 200000; ++step, time += 1.0f / 60)
            ASSERT_EQ(loopedTime(time, length), std::fmod(time, length)) << time << " in " << length;
    }
}

}  // namespace
}  // namespace quiver
