#include "run/hit_strike.h"

#include <algorithm>

#include "platform/core/time.h"
#include "platform/core/world.h"

namespace quiver {

void HitStrike::everyFrame() {
    if (!started_) {
        from_ = transform().position();
        started_ = true;
    }
    elapsed_ += Time::deltaTime();
    float t = duration > 0 ? std::min(1.0f, elapsed_ / duration) : 1.0f;
    float eased = t * t;  // it keeps its speed into the body instead of settling on it
    transform().setPosition(lerp(from_, destination(), eased));
    if (t < 1) return;
    if (mark) mark->setActive(true);
    setEnabled(false);
    World::get().destroy(object());
}

Vec3 HitStrike::destination() const { return mark ? mark->transform().position() : target; }

}  // namespace quiver
