#pragma once
// The renderer of an animated character model. The engine has no bone
// deformation: the model's parts are child objects moved by their animators,
// so this draws like a MeshRenderer; it is its own kind so that code can find
// a model's renderer by that kind. See Drawable for materials.

#include "platform/core/component.h"
#include "platform/render/drawable.h"

namespace quiver {

class SkinnedMeshRenderer : public Behaviour<SkinnedMeshRenderer>, public Drawable {
public:
    Component& component() override { return *this; }

protected:
    void attached() override { joinLiveList(); }
    void detached() override { leaveLiveList(); }
};

}  // namespace quiver
