#include "platform/anim/animator.h"

#include <algorithm>

#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/core/time.h"

namespace quiver {

const AnimationClip* Animator::findClip(std::string_view name) const {
    for (const auto& clip : clips)
        if (clip.name == name) return &clip;
    return nullptr;
}

void Animator::setTrigger(std::string_view trigger) {
    if (playing_ && playing_->name == trigger) return;
    if (const auto* clip = findClip(trigger)) start(*clip);
}

void Animator::play(std::string_view clipName) {
    if (const auto* clip = findClip(clipName)) start(*clip);
}

void Animator::start(const AnimationClip& clip) {
    Ref<SceneObject> target = clip.target.empty() ? object() : sceneObject().findChild(clip.target);
    if (!target) {
        Log::error("Animator on '" + sceneObject().name + "': clip '" + clip.name + "' moves '" + clip.target +
                   "', which is not there");
        return;
    }
    playing_ = clip;
    // Keys from a hand-written file may come in any order; sampling needs them sorted.
    std::stable_sort(playing_->keys.begin(), playing_->keys.end(),
                     [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
    target_ = target;
    basePosition_ = target->transform().localPosition();
    baseRotation_ = target->transform().localRotation();
    time_ = 0;
    holding_ = false;
}

bool Animator::isPlaying() const { return playing_ && !holding_; }

std::string_view Animator::currentClip() const { return playing_ ? std::string_view(playing_->name) : ""; }

void Animator::everyFrame() {
    if (!isPlaying()) return;
    time_ = std::min(time_ + Time::deltaTime(), playing_->length());
    applyPose();
    holding_ = time_ >= playing_->length();
}

void Animator::applyPose() {
    if (playing_->keys.empty() || !target_) return;
    Keyframe pose = playing_->sample(time_);
    Transform& t = target_->transform();
    if (playing_->relative) {
        t.setLocalPosition(basePosition_ + baseRotation_ * pose.position);
        t.setLocalRotation((baseRotation_ * pose.rotation).normalized());
    } else {
        t.setLocalPosition(pose.position);
        t.setLocalRotation(pose.rotation);
    }
}

}  // namespace quiver
