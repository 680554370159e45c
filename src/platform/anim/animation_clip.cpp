#include "platform/anim/animation_clip.h"

#include <algorithm>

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

}  // namespace quiver
