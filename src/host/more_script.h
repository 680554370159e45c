#pragma once
// The more-games button: shown only in the domestic setting.

#include "platform/core/scene_object.h"

namespace quiver {

class MoreScript : public Behaviour<MoreScript> {
public:
    void onFirstFrame() override;
    void clickMore();
};

}  // namespace quiver
