#include "platform/tween/tweens.h"

namespace quiver {

Tweens& Tweens::get() {
    static Tweens instance;
    return instance;
}

void Tweens::update(float) {}

}  // namespace quiver
