#include "platform/anim/animation_clip.h"

#include <algorithm>
#include <cmath>

namespace quiver {

Keyframe AnimationClip::sample(float t) const {
    if (t <= keys.front().time) return keys.front();
    if (t >= keys.back().time) return keys.back();
    auto next =
        std::upper_bound(keys.begin(), keys.end(), t, [](float time, const Keyframe& k) { return time < k.time; });
    const Keyframe& b = *next;
    const Keyframe& a = *(next - 1);
    float u = (t - a.time) / (b.time - a.time);
    return {t, lerp(a.position, b.position, u), slerp(a.rotation, b.rotation, u)};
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
