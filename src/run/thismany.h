#pragma once
// The gate record: a gate's number and operation. No behaviour of its own.

#include "platform/core/scene_object.h"

namespace quiver {

class Thismany : public Behaviour<Thismany> {
public:
    int thismanyarrow = 0;
    bool add = false;
    bool subtract = false;
    bool multiplication = false;
    bool division = false;
};

}  // namespace quiver
