#pragma once
// Runs the translation pass over its own object and everything below it, once,
// on its first frame.

#include "platform/core/scene_object.h"

namespace quiver {

class TranslateObject : public Behaviour<TranslateObject> {
public:
    void onFirstFrame() override;
};

}  // namespace quiver
