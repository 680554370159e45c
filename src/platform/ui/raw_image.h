#pragma once
// The canvas raw-image widget: a whole texture stretched over the object's rectangle.

#include "platform/core/scene_object.h"
#include "platform/resources/sprite.h"

namespace quiver {

class RawImage : public Behaviour<RawImage> {
public:
    TextureRef texture;
    Color color;
};

}  // namespace quiver
