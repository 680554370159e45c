#pragma once
// A short-lived sign on the canvas (the "+5" of a gate the swarm took): it
// rises `rise` canvas units over `lifetime` seconds, easing out, fades out over
// the second half, then removes its object. It rises from `offset` above the
// widget `follow` as that one stands each frame (the count badge, which moves
// with the swarm), or, without one, from where its own RectLayout stood on its
// first frame. `labels` are the texts it shows and fades, each from the alpha
// it was authored with.

#include <string>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/scene_object.h"
#include "platform/ui/rect_layout.h"
#include "platform/ui/rich_text_label.h"

namespace quiver {

class FloatingText : public Behaviour<FloatingText> {
public:
    std::vector<Ref<RichTextLabel>> labels;
    Ref<RectLayout> follow;
    Vec2 offset{0, 0};
    float rise = 170;
    float lifetime = 0.9f;

    void onFirstFrame() override;
    void afterEveryFrame() override;

    // Writes `text` into every label.
    void show(const std::string& text);
    // How far up (0..1 of `rise`) and how opaque (1..0) the sign is at `share` of its lifetime.
    static float riseAt(float share);
    static float opacityAt(float share);

private:
    Vec2 start_{};
    float age_ = 0;
    std::vector<float> alphas_;
};

}  // namespace quiver
