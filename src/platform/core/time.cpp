#include "platform/core/time.h"

#include <algorithm>

#include "platform/core/process_state.h"

namespace quiver {

FrameTime& FrameTime::current() { return processWide(&FrameTime::reset); }

void FrameTime::advance(float rawStep) {
    realDeltaTime = rawStep > 0 ? rawStep : 0;  // a step that is not a number is no time
    float step = std::min(realDeltaTime, maximumDeltaTime);
    unscaledDeltaTime = step;
    deltaTime = step * timeScale;
    unscaledTime += step;
    time += deltaTime;
    ++frameCount;
}

float Time::deltaTime() { return FrameTime::current().deltaTime; }
float Time::unscaledDeltaTime() { return FrameTime::current().unscaledDeltaTime; }
float Time::realDeltaTime() { return FrameTime::current().realDeltaTime; }
double Time::time() { return FrameTime::current().time; }
double Time::unscaledTime() { return FrameTime::current().unscaledTime; }
float Time::timeScale() { return FrameTime::current().timeScale; }
void Time::setTimeScale(float scale) { FrameTime::current().timeScale = std::max(0.0f, scale); }

}  // namespace quiver
