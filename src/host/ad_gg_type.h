#pragma once
// Hides its object shortly after each activation when the host type code is 0.

#include "platform/core/scene_object.h"

namespace quiver {

class ADGGType : public Behaviour<ADGGType> {
public:
    void onEnable() override;

private:
    void iv();
};

}  // namespace quiver
