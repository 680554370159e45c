#pragma once
// The background of a level: on its first frame it gives the mesh renderer of
// its own object one gradient drawn at random from `gradients`. The colours go
// into the renderer's own material, so the shared asset keeps its authored
// values and a reload of the scene draws again.

#include <vector>

#include "platform/core/scene_object.h"
#include "platform/render/mesh_renderer.h"
#include "presentation/custom_gradient.h"

namespace quiver {

class BackgroundManager : public Behaviour<BackgroundManager> {
public:
    std::vector<CustomGradient> gradients;
    Ref<MeshRenderer> renderer;

    void onFirstFrame() override;

    // An empty `gradients` list leaves the material as authored.
    void SetRandomGradient();
};

}  // namespace quiver
