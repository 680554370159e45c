#pragma once
// RigidBody: marks its object, with every collider on it and on its
// descendants (down to the next RigidBody), as one moving body for trigger
// physics. No dynamics are simulated: a body moves only through its
// transform. `isKinematic` is state the game sets and reads; physics does not
// act on it. A body counts whether or not the component is enabled.

#include "platform/core/component.h"

namespace quiver {

class RigidBody : public Behaviour<RigidBody> {
public:
    bool isKinematic = false;

protected:
    void attached() override;
    void detached() override;
};

}  // namespace quiver
