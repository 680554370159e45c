// Scene-file table of the animator and the particle effect.
//   clips: [{"name": "Fall", "target": "Body", "relative": true,
//            "keys": [{"time": 0, "position": [0, 0, 0], "rotation": [0, 0, 0]}, ...]}]

#include "platform/anim/animator.h"
#include "platform/anim/particle_effect.h"
#include "platform/scene_io/platform_components.h"

namespace quiver {

template <>
struct FieldTraits<Keyframe> : RecordTraits<Keyframe> {
    static std::vector<FieldInfo> fields() {
        return {field("time", &Keyframe::time), field("position", &Keyframe::position),
                field("rotation", &Keyframe::rotation)};
    }
};

template <>
struct FieldTraits<AnimationClip> : RecordTraits<AnimationClip> {
    static std::vector<FieldInfo> fields() {
        return {field("name", &AnimationClip::name), field("keys", &AnimationClip::keys),
                field("target", &AnimationClip::target), field("relative", &AnimationClip::relative)};
    }
};

ComponentTable animComponents() {
    return {
        component<Animator>("Animator", {field("clips", &Animator::clips)}),
        component<ParticleEffect>("ParticleEffect",
                                  {field("burstCount", &ParticleEffect::burstCount),
                                   field("colors", &ParticleEffect::colors),
                                   field("startSpeed", &ParticleEffect::startSpeed),
                                   field("lifetime", &ParticleEffect::lifetime),
                                   field("gravity", &ParticleEffect::gravity), field("size", &ParticleEffect::size),
                                   field("playOnLoad", &ParticleEffect::playOnLoad),
                                   field("drawOverCanvas", &ParticleEffect::drawOverCanvas)}),
    };
}

}  // namespace quiver
