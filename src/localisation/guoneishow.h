#pragma once
// Shows its object only for Chinese players, together with a loading object
// that is shown once per process: the first guoneishow to run its first frame
// for a Chinese player with a loading object shows it, no later one does.

#include "platform/core/process_state.h"
#include "platform/core/scene_object.h"

namespace quiver {

class guoneishow : public Behaviour<guoneishow> {
public:
    // May be unset.
    Ref<SceneObject> loading;
    inline static ClassWide<bool> hasshow{"guoneishow.hasshow", false};

    void onFirstFrame() override;
};

}  // namespace quiver
