/*
 * Keeps the process's one frame clock and moves it on by a clamped, scaled step per call; the Time
 * functions read that same clock.
 */
#include "platform/core/time.h"

#include <algorithm>

#include "platform/core/process_state.h"

namespace quiver {

FrameTime& FrameTime::current() { return processWide(&FrameTime::reset); }

namespace {
float noLessThanZero(float step) { return step > 0 ? step : 0; }  // a step that is not a number is no time
}  // namespace

void FrameTime::advance(float rawStep, std::optional<float> wallStep) {
    realDeltaTime = noLessThanZero(wallStep.value_or(rawStep));
    // A raw step of 2 at time scale 0.5, with the default maximum, gives a real delta of 2, an
    // unscaled one of 1/3 and a scaled one of 1/6.
    float step = std::min(noLessThanZero(rawStep), maximumDeltaTime);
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
// A negative scale, or one that is not a number, becomes 0.
void Time::setTimeScale(float scale) { FrameTime::current().timeScale = std::max(0.0f, scale); }

}  // namespace quiver
