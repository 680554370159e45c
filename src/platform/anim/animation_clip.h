#pragma once
// A small keyframe animation of one object's local position and rotation.
//
// Plain data, so that scene files can define clips and model files give
// them (model_animations.h). Keys are in ascending time; between two keys the
// position moves linearly and the rotation turns along the shorter arc at a
// steady rate. Before the first key the clip holds the first, after the last
// it holds the last; an animator plays a looping clip over and over instead.

#include <string>
#include <vector>

#include "platform/core/math.h"

namespace quiver {

struct Keyframe {
    float time = 0;
    Vec3 position;
    Quat rotation;

    // Rotation given as editor angles in degrees (see Quat::euler).
    static Keyframe euler(float time, Vec3 position, Vec3 degrees) {
        return {time, position, Quat::euler(degrees.x, degrees.y, degrees.z)};
    }
};

struct AnimationClip {
    // The clip's name is also the animator trigger that starts it.
    std::string name;
    std::vector<Keyframe> keys;
    // Path of child names below the animator's object to the object the clip
    // moves; empty: the animator's own object.
    std::string target{};
    // Keys are offsets from the target's pose when the clip starts, in the
    // target's own axes, instead of poses relative to its parent. A relative
    // clip can be shared by objects placed anywhere.
    bool relative = false;
    // Played from its first key again each time it reaches its last; its first and last keys should be alike.
    bool loop = false;

    float length() const { return keys.empty() ? 0 : keys.back().time; }
    // Every key has the same position and rotation: the clip holds that one pose at every time.
    bool holdsOnePose() const;
    // The interpolated key at time t; keys must not be empty.
    Keyframe sample(float t) const;
    // The same key as sample(t), found from `cursor`, the index of the key the last sample started its step from:
    // steps forward from there while time moves on, searches again when it went back. Keeps the cursor up to date.
    Keyframe sample(float t, size_t& cursor) const;
};

// Puts the keys in ascending time, keys of equal times in the order they came.
void sortKeys(AnimationClip& clip);

// Where a looping clip of `length` (> 0) is at `time` (>= 0): exactly std::fmod(time, length), found without the
// float remainder's bit-by-bit loop while the clip has looped fewer than 2^29 times.
float loopedTime(float time, float length);

}  // namespace quiver
