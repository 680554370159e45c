#pragma once
// One background gradient: the colour at the top of the screen and the one
// the background blends into below it. A plain record kept in
// BackgroundManager::gradients.

#include "platform/core/math.h"
#include "platform/render/material.h"

namespace quiver {

struct CustomGradient {
    Color topColor;
    Color botColor;

    // The background shader reads these two properties.
    void SetColors(Material& material) const {
        material.setColor("_ColorTop", topColor);
        material.setColor("_ColorMid", botColor);
    }
};

}  // namespace quiver
