#pragma once
// A fixed replacement, written by the authors, for one object's text and
// sprite, used on its first frame when the player's language differs from the
// authoring language (the class-wide manager's isChinese).

#include <string>

#include "platform/core/scene_object.h"
#include "platform/resources/sprite.h"

namespace quiver {

class ItemTransalte : public Behaviour<ItemTransalte> {
public:
    std::string transstr;
    // Replaces the image widget's sprite; its texture replaces the raw-image widget's.
    SpriteRef trancsprite;

    void onFirstFrame() override;
};

}  // namespace quiver
