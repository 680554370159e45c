/*
 * Computes the part of an image to draw from its fill amount.
 */
#include "platform/ui/image.h"

#include <algorithm>
#include <cmath>

namespace quiver {

// std::clamp would let NaN through, so it is tested first.
void Image::setFillAmount(float amount) { fillAmount_ = std::isnan(amount) ? 0.0f : std::clamp(amount, 0.0f, 1.0f); }

Rect Image::visibleRect(Rect full) const {
    if (type != ImageType::Filled) return full;
    float shown = full.width * fillAmount_;
    float x = fillOrigin == FillOrigin::Left ? full.x : full.xMax() - shown;
    return Rect{x, full.y, shown, full.height};
}

}  // namespace quiver
