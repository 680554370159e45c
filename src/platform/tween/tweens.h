#pragma once
// Tweens of transform values in scaled time, with completion callbacks.

namespace quiver {

class Tweens {
public:
    static Tweens& get();
    void update(float deltaTime);
};

}  // namespace quiver
