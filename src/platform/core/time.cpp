#include "platform/core/time.h"

#include <algorithm>

#include "platform/core/process_state.h"

namespace quiver {

FrameTime& FrameTime::current() { return processWide(&FrameTime::reset); }

void FrameTime::advance(float rawStep) {
    float step = std::clamp(rawStep, 0.0f, maximumDeltaTime);
    unscaledDeltaTime = step;
    deltaTime = step * timeScale;
    unscaledTime += step;
    time += deltaTime;
    ++frameCount;
}

float Time::deltaTime() { return FrameTime::current().deltaTime; }
float Time::unscaledDeltaTime() { return FrameTime::current().unscaledDeltaTime; }
double Time::time() { return FrameTime::current().time; }
double Time::unscaledTime() { return FrameTime::current().unscaledTime; }
float Time::timeScale() { return FrameTime::current().timeScale; }
void Time::setTimeScale(float scale) { FrameTime::current().timeScale = std::max(0.0f, scale); }

}  // namespace quiver
