#include "platform/anim/animator.h"

#include <algorithm>
#include <cmath>

#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/core/time.h"

namespace quiver {

void Animator::setTrigger(std::string_view trigger) {
    if (!current_.empty() && current_ == trigger) return;
    start(trigger);
}

void Animator::play(std::string_view clipName) { start(clipName); }

void Animator::start(std::string_view name) {
    std::vector<Track> tracks;
    for (const auto& clip : clips)
        if (clip.name == name) addTracks(clip, tracks);
    if (model)
        for (const auto& clip : model->clips)
            if (clip.name == name) addTracks(clip, tracks);
    if (tracks.empty()) return;
    tracks_ = std::move(tracks);
    current_ = std::string(name);
    time_ = 0;
}

void Animator::addTracks(const AnimationClip& clip, std::vector<Track>& tracks) {
    Ref<SceneObject> target = clip.target.empty() ? object() : sceneObject().findChild(clip.target);
    if (!target) {
        Log::error("Animator on '" + sceneObject().name + "': clip '" + clip.name + "' moves '" + clip.target +
                   "', which is not there");
        return;
    }
    Track t{clip, target, target->transform().localPosition(), target->transform().localRotation()};
    // Keys from a hand-written file may come in any order; sampling needs them sorted.
    std::stable_sort(t.clip.keys.begin(), t.clip.keys.end(),
                     [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
    tracks.push_back(std::move(t));
}

bool Animator::isPlaying() const {
    return std::any_of(tracks_.begin(), tracks_.end(), [](const Track& t) { return !t.holding; });
}

void Animator::onFirstFrame() {
    if (startClip.empty() || !current_.empty()) return;
    play(startClip);
    if (current_.empty()) Log::error("Animator on '" + sceneObject().name + "': no clip '" + startClip + "' to start");
}

void Animator::everyFrame() {
    if (!isPlaying()) return;
    time_ += Time::deltaTime();
    for (auto& track : tracks_) {
        if (track.holding) continue;
        float length = track.clip.length();
        bool loops = track.clip.loop && length > 0;
        float t = loops ? loopedTime(time_, length) : std::min(time_, length);
        applyPose(track, t);
        track.holding = !loops && t >= length;
    }
}

void Animator::applyPose(Track& track, float time) {
    if (track.clip.keys.empty() || !track.target) return;
    Keyframe pose = track.clip.sample(time);
    Transform& t = track.target->transform();
    if (track.clip.relative) {
        t.setLocalPosition(track.basePosition + track.baseRotation * pose.position);
        t.setLocalRotation((track.baseRotation * pose.rotation).normalized());
    } else {
        t.setLocalPosition(pose.position);
        t.setLocalRotation(pose.rotation);
    }
}

}  // namespace quiver
