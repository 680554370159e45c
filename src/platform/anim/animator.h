#pragma once
// Plays keyframe clips when triggers are set, in scaled game time.
//
// setTrigger(name) starts every clip of that name from its beginning, each on
// its own target (clips of one name are the tracks of one animation, e.g. the
// body and the head of a falling enemy); a trigger with no clip is ignored. A
// trigger for the animation that is already current, still playing or holding
// its last keys, is ignored too, so that repeated contacts do not restart a
// fall; play() always restarts.
//
// The pose is written in the animator's every-frame step: time advances by
// the scaled frame step, then each target takes its clip's pose at that time.
// A finished clip keeps its last pose and writes no more; a looping clip never
// finishes (its animation plays until another starts). A clip whose keys are all
// one pose (a joint a model's animation keys but does not move) writes that key
// on its first frame and no more, looping or not. A disabled or inactive
// animator stops advancing and resumes where it stopped.
//
// Besides its own `clips`, an animator plays the animations of a model file
// (`model`) by their names, each moving the scene objects named like the
// model's nodes below the animator's object. `startClip` names the animation
// played from the animator's first frame.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/animation_clip.h"
#include "platform/anim/model_animations.h"
#include "platform/core/component.h"

namespace quiver {

// The clips' shared samples (animator.cpp).
class SampledPoses;

class Animator : public Behaviour<Animator> {
public:
    std::vector<AnimationClip> clips;
    std::shared_ptr<const ModelAnimations> model;
    std::string startClip;

    void onFirstFrame() override;
    void everyFrame() override;

    void setTrigger(std::string_view trigger);
    void play(std::string_view clipName);

    // An animation has started and one of its clips has not yet reached its last key.
    bool isPlaying() const;
    // The animation started last, empty before any.
    std::string_view currentClip() const { return current_; }
    float clipTime() const { return time_; }

private:
    struct Track {
        // A model file's clip is shared with its animations; an own clip is copied when it starts, with sorted keys.
        std::shared_ptr<const AnimationClip> clip;
        Ref<SceneObject> target;
        Vec3 basePosition;
        Quat baseRotation;
        bool holding = false;  // the last key has been written
        bool onePose = false;  // the clip holds one pose: written once, on its first frame
        bool written = false;
        size_t cursor = 0;        // the key the last pose stepped from
        float length = 0;         // the clip's, which never changes while it plays
        bool loops = false;       // the clip loops and has a length
        void* sampled = nullptr;  // the shared sample of its clip (animator.cpp), found once
        uint32_t sampledIn = 0;   // ... in this process reset
    };
    void start(std::string_view name);
    void addTrack(std::shared_ptr<const AnimationClip> clip, std::vector<Track>& tracks);
    static void applyPose(Track& track, float time, SampledPoses& poses);

    std::string current_;
    std::vector<Track> tracks_;
    bool playing_ = false;  // a track does not hold yet: kept by start() and the every-frame step, which alone set them
    float time_ = 0;
};

}  // namespace quiver
