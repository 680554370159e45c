#include "platform/core/time.h"

#include <algorithm>

#include "platform/core/engine.h"

namespace quiver {

void FrameTime::advance(float rawStep) {
    float step = std::clamp(rawStep, 0.0f, maximumDeltaTime);
    unscaledDeltaTime = step;
    deltaTime = step * timeScale;
    unscaledTime += step;
    time += deltaTime;
    ++frameCount;
}

float Time::deltaTime() { return Engine::get().time().deltaTime; }
float Time::unscaledDeltaTime() { return Engine::get().time().unscaledDeltaTime; }
double Time::time() { return Engine::get().time().time; }
double Time::unscaledTime() { return Engine::get().time().unscaledTime; }
float Time::timeScale() { return Engine::get().time().timeScale; }
void Time::setTimeScale(float scale) { Engine::get().time().timeScale = std::max(0.0f, scale); }

}  // namespace quiver
