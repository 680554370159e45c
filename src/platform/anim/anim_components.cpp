// Scene-file table of the animator and the particle effect.
//   clips: [{"name": "Fall", "target": "Body", "relative": true, "loop": false,
//            "keys": [{"time": 0, "position": [0, 0, 0], "rotation": [0, 0, 0]}, ...]}]
//   model: "models/enemy.glb", whose animations play as clips too; startClip: "Idle"

#include "platform/anim/animator.h"
#include "platform/anim/particle_effect.h"
#include "platform/scene_io/platform_components.h"

namespace quiver {

// Must precede the AnimationClip traits, whose "keys" field is a list of these records.
template <>
struct FieldTraits<Keyframe> : RecordTraits<Keyframe> {
    static std::vector<FieldInfo> fields() {
        return {field("time", &Keyframe::time), field("position", &Keyframe::position),
                field("rotation", &Keyframe::rotation)};
    }
};

template <>
struct FieldTraits<AnimationClip> : RecordTraits<AnimationClip> {
    // Keys may be listed in any order in the file, since the animator sorts a copy of the clip
    // when it starts one.
    static std::vector<FieldInfo> fields() {
        return {field("name", &AnimationClip::name), field("keys", &AnimationClip::keys),
                field("target", &AnimationClip::target), field("relative", &AnimationClip::relative),
                field("loop", &AnimationClip::loop)};
    }
};

// A model file's path; a missing or broken file is a load error.
template <>
struct FieldTraits<std::shared_ptr<const ModelAnimations>> {
    static std::string typeName() { return "model animations"; }
    static std::shared_ptr<const ModelAnimations> read(const Json& j, LoadContext& ctx) {
        // Null means no model; Animator::start then searches only the animator's own clips.
        if (j.is_null()) return nullptr;
        if (!j.is_string())
            throw FieldError("", "expected a model file (\"models/enemy.glb\"), got " + describeJson(j));
        std::string path = j.get<std::string>();
        try {
            // The path as written is passed along beside the content file it stands for.
            return ModelAnimations::of(ModelFile::load(ctx.contentFile(path), path));
        } catch (const ModelFileError& e) {
            // Rethrown as a FieldError, so a model that fails to load is reported the same way as
            // a value of the wrong type. Other exception types pass through unchanged.
            throw FieldError("", e.what());
        }
    }
    // Writes only the file path, or null without a model, the two forms that read accepts; the
    // clips themselves stay in the model file.
    static Json write(const std::shared_ptr<const ModelAnimations>& m) { return m ? Json(m->file) : Json(nullptr); }
};

// The Animator's entry covers its public settings; the running tracks, the clock and the current
// name are private and start fresh. startClip is matched by name against both clips and the
// model's animations, and if both hold that name their tracks start together.
ComponentTable animComponents() {
    return {
        component<Animator>("Animator", {field("clips", &Animator::clips), field("model", &Animator::model),
                                         field("startClip", &Animator::startClip)}),
        component<ParticleEffect>("ParticleEffect",
                                  {field("burstCount", &ParticleEffect::burstCount),
                                   field("colors", &ParticleEffect::colors),
                                   field("startSpeed", &ParticleEffect::startSpeed),
                                   field("speedSpread", &ParticleEffect::speedSpread),
                                   field("emitterSize", &ParticleEffect::emitterSize),
                                   field("lifetime", &ParticleEffect::lifetime),
                                   field("gravity", &ParticleEffect::gravity), field("size", &ParticleEffect::size),
                                   field("playOnLoad", &ParticleEffect::playOnLoad),
                                   field("drawOverCanvas", &ParticleEffect::drawOverCanvas)}),
    };
}

}  // namespace quiver
