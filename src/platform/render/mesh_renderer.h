#pragma once
// Draws a mesh with the object's transform. See Drawable for materials.

#include "platform/core/component.h"
#include "platform/render/drawable.h"

namespace quiver {

class MeshRenderer : public Behaviour<MeshRenderer, Drawable> {
protected:
    void attached() override { joinLiveList(); }
    void detached() override { leaveLiveList(); }
};

}  // namespace quiver
