#include "platform/anim/animation_clip.h"

#include <algorithm>
#include <cmath>

namespace quiver {

namespace {

// The key a step starts from at t, strictly between the first and the last key's times: the last key at or before t.
size_t stepAt(const std::vector<Keyframe>& keys, float t) {
    auto next =
        std::upper_bound(keys.begin(), keys.end(), t, [](float time, const Keyframe& k) { return time < k.time; });
    return size_t(next - keys.begin()) - 1;
}

Keyframe between(const Keyframe& a, const Keyframe& b, float t) {
    float u = (t - a.time) / (b.time - a.time);
    return {t, lerp(a.position, b.position, u), slerp(a.rotation, b.rotation, u)};
}

}  // namespace

bool AnimationClip::holdsOnePose() const {
    return std::all_of(keys.begin(), keys.end(), [&](const Keyframe& k) {
        return k.position == keys.front().position && k.rotation == keys.front().rotation;
    });
}

Keyframe AnimationClip::sample(float t) const {
    if (t <= keys.front().time) return keys.front();
    if (t >= keys.back().time) return keys.back();
    size_t i = stepAt(keys, t);
    return between(keys[i], keys[i + 1], t);
}

Keyframe AnimationClip::sample(float t, size_t& cursor) const {
    if (t <= keys.front().time) return keys.front();
    if (t >= keys.back().time) return keys.back();
    if (cursor + 1 >= keys.size() || keys[cursor].time > t) cursor = stepAt(keys, t);
    while (keys[cursor + 1].time <= t) ++cursor;  // ends before the last key, whose time is past t
    return between(keys[cursor], keys[cursor + 1], t);
}

void sortKeys(AnimationClip& clip) {
    auto earlier = [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; };
    if (!std::is_sorted(clip.keys.begin(), clip.keys.end(), earlier))
        std::stable_sort(clip.keys.begin(), clip.keys.end(), earlier);
}

// In doubles both terms are multiples of the length's last bit and under 2^53 of them, so the difference is exact,
// as std::fmod's is; a quotient rounded up or down by the division is put right by one length.
float loopedTime(float time, float length) {
    if (time < length && time >= 0) return time;
    if (!(time >= 0) || time / length >= 0x1p29f) return std::fmod(time, length);
    double t = time, l = length;
    double rest = t - std::floor(t / l) * l;
    if (rest < 0) rest += l;
    if (rest >= l) rest -= l;
    return float(rest);
}

}  // namespace quiver
