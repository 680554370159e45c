#pragma once
// The camera brain: picks the live virtual camera and runs its pipeline.

namespace quiver {

class CameraBrain {
public:
    static CameraBrain& get();
    void update(float deltaTime);
};

}  // namespace quiver
