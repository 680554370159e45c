/*
 * Picks one gradient on the first frame and writes its colours to the renderer's material.
 */
#include "presentation/background_manager.h"

#include "platform/core/instance.h"
#include "platform/core/random.h"

namespace quiver {

void BackgroundManager::onFirstFrame() {
    renderer = sceneObject().getComponent<MeshRenderer>();
    SetRandomGradient();
}

void BackgroundManager::SetRandomGradient() {
    if (gradients.empty()) return;
    // The upper bound is exclusive: 3 gradients give 0 to 2.
    int index = Random::range(0, int(gradients.size()));
    gradients[size_t(index)].SetColors(*required(renderer, "BackgroundManager.renderer").material());
}

}  // namespace quiver
