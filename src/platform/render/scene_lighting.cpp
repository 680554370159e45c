/*
 * Scans the live list on every call, so a change of the active lighting shows at once.
 */
#include "platform/render/scene_lighting.h"

#include "platform/core/scene_object.h"

namespace quiver {

const SceneLighting& SceneLighting::current() {
    static const SceneLighting defaults;
    const SceneLighting* found = nullptr;
    // The lowest serial wins, whatever the list's order.
    for (const SceneLighting* lighting : LiveList<SceneLighting>::members())
        if (lighting->isActiveAndEnabled() &&
            (!found || lighting->sceneObject().serial() < found->sceneObject().serial()))
            found = lighting;
    return found ? *found : defaults;
}

}  // namespace quiver
