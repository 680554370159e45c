/*
 * Builds one clip per track of a model's animations and caches the finished set by model, so later
 * calls with the same model share one object until a process reset empties the cache.
 */
#include "platform/anim/model_animations.h"

#include <map>

#include "platform/core/process_state.h"

namespace quiver {

namespace {

AnimationClip clipOf(const ModelFile& model, const ModelAnimation& animation, const ModelTrack& track) {
    AnimationClip clip;
    clip.keys.reserve(track.times.size());
    clip.name = animation.name;
    clip.target = model.nodePath(track.node);
    clip.loop = animation.loop;
    // The three arrays are read by one index, so a track needs a translation and a rotation for
    // each of its times.
    for (size_t k = 0; k < track.times.size(); ++k)
        clip.keys.push_back({track.times[k], track.translations[k], track.rotations[k]});
    sortKeys(clip);
    return clip;
}

}  // namespace

std::shared_ptr<const ModelAnimations> ModelAnimations::of(const std::shared_ptr<const ModelFile>& model) {
    // Each entry holds its file, so no other file takes its address while cached.
    using Made = std::pair<std::shared_ptr<const ModelFile>, std::shared_ptr<const ModelAnimations>>;
    static auto* cache = [] {
        auto* c = new std::map<const ModelFile*, Made>();
        ProcessState::onReset([c] { c->clear(); });
        return c;
    }();
    // A model not seen before gets an empty pair here, so a null second member means the clips are
    // still to be made.
    auto& made = (*cache)[model.get()];
    if (made.second) return made.second;
    auto out = std::make_shared<ModelAnimations>();
    out->file = model->name;
    for (const auto& animation : model->animations)
        for (const auto& track : animation.tracks) out->clips.push_back(clipOf(*model, animation, track));
    made = {model, out};
    return out;
}

}  // namespace quiver
