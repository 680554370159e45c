#pragma once
// The privacy-policy button: shown only in the domestic setting. Its button
// operation bears the more-games button's name.

#include "platform/core/scene_object.h"

namespace quiver {

class YszcScripte : public Behaviour<YszcScripte> {
public:
    void onFirstFrame() override;
    void clickMore();
};

}  // namespace quiver
