#pragma once
// A model file's animations as animator clips (resources/model_file.h).
//
// Each animation becomes one clip for every node it moves: named after the
// animation (so one trigger starts them all), targeting the node's path below
// the animator's object ("Rig/Hips"), with keys that are the node's local
// position and rotation (not relative), looping when the file says so, keys sorted by time. Made
// once per file and shared by every animator that names it: an animator plays
// these clips in place, without copying them.

#include <memory>
#include <string>
#include <vector>

#include "platform/anim/animation_clip.h"
#include "platform/resources/model_file.h"

namespace quiver {

struct ModelAnimations {
    std::string file;  // its content path
    std::vector<AnimationClip> clips;

    static std::shared_ptr<const ModelAnimations> of(const std::shared_ptr<const ModelFile>& model);
};

}  // namespace quiver
