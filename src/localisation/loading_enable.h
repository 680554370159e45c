#pragma once
// Hides its object two seconds (scaled game time) after its first frame.

#include "platform/core/scene_object.h"

namespace quiver {

class loadingEnable : public Behaviour<loadingEnable> {
public:
    static constexpr float kShowSeconds = 2;

    void onFirstFrame() override;

    // Deactivates its own object.
    void dispear();
};

}  // namespace quiver
