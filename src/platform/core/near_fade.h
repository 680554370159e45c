#pragma once
// A fade by distance from the eye, for what would cover the view as the
// camera comes close to it (a translucent pane the camera passes over): drawn
// whole at `whole` units from the eye or farther, gone at `gone` or nearer,
// easing in between. The default never fades.

#include <algorithm>

namespace quiver {

struct NearFade {
    float gone = 0;
    float whole = 0;

    bool fades() const { return whole > 0; }
    // The share of its alpha left at `distance` from the eye.
    float at(float distance) const {
        if (distance >= whole) return 1;
        if (distance <= gone) return 0;
        float t = (distance - gone) / (whole - gone);
        return t * t * (3 - 2 * t);
    }
};

}  // namespace quiver
