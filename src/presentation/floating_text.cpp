/*
 * Animates a sign from its age alone: each frame derives position and alpha from the share of the
 * lifetime gone and the values recorded on the first frame.
 */
#include "presentation/floating_text.h"

#include <algorithm>

#include "platform/core/instance.h"
#include "platform/core/time.h"
#include "platform/core/world.h"

namespace quiver {

void FloatingText::onFirstFrame() {
    start_ = required(sceneObject().getComponent<RectLayout>(), "FloatingText's RectLayout").anchoredPosition;
    // A null label still gets an entry, which keeps the two lists paired by index.
    for (auto& label : labels) alphas_.push_back(label ? label->color.a : 0);
}

void FloatingText::afterEveryFrame() {
    age_ += Time::deltaTime();
    // A lifetime of zero or less counts as over, so the sign goes on its first update.
    float share = lifetime > 0 ? std::min(age_ / lifetime, 1.0f) : 1.0f;
    Vec2 from = follow ? follow->anchoredPosition + offset : start_;
    sceneObject().getComponent<RectLayout>()->anchoredPosition = from + Vec2{0, rise * riseAt(share)};
    for (size_t i = 0; i < labels.size() && i < alphas_.size(); ++i)
        if (labels[i]) labels[i]->color.a = alphas_[i] * opacityAt(share);
    if (share >= 1) World::get().destroy(object());
}

void FloatingText::show(const std::string& text) {
    for (auto& label : labels)
        if (label) label->text = text;
}

float FloatingText::riseAt(float share) {
    // At half the lifetime the sign is already 0.75 of the way up.
    float left = 1 - std::clamp(share, 0.0f, 1.0f);
    return 1 - left * left;
}

float FloatingText::opacityAt(float share) { return std::clamp(2 - 2 * share, 0.0f, 1.0f); }

}  // namespace quiver
