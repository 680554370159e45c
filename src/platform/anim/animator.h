#pragma once
// Plays keyframe clips when triggers are set, in scaled game time.
//
// setTrigger(name) starts the clip of that name from its beginning; a trigger
// with no clip is ignored. A trigger for the clip that is already current,
// still playing or holding its last key, is ignored too, so that repeated
// contacts do not restart a fall; play() always restarts.
//
// The pose is written in the animator's every-frame step: time advances by
// the scaled frame step, then the target takes the clip's pose at that time.
// A finished clip keeps its last pose and writes no more. A disabled or
// inactive animator stops advancing and resumes where it stopped.

#include <optional>
#include <string_view>
#include <vector>

#include "platform/anim/animation_clip.h"
#include "platform/core/component.h"

namespace quiver {

class Animator : public Behaviour<Animator> {
public:
    std::vector<AnimationClip> clips;

    void everyFrame() override;

    void setTrigger(std::string_view trigger);
    void play(std::string_view clipName);

    // A clip has started and not yet reached its last key.
    bool isPlaying() const;
    // The clip started last, empty before any.
    std::string_view currentClip() const;
    float clipTime() const { return time_; }

private:
    const AnimationClip* findClip(std::string_view name) const;
    void start(const AnimationClip& clip);
    void applyPose();

    std::optional<AnimationClip> playing_;
    Ref<SceneObject> target_;
    Vec3 basePosition_;
    Quat baseRotation_;
    float time_ = 0;
    bool holding_ = false;  // the last key has been written
};

}  // namespace quiver
