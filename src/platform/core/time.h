#pragma once
// Frame time. The port hands the engine a raw step; the engine clamps it to
// maximumDeltaTime and scales it by timeScale. Scheduled calls, routines and
// tweens run on scaled time; unscaled time is for what pauses must not stop.
// Real time is the raw step itself (never negative), unclamped: for what counts
// seconds on the wall clock, however long a frame stalled.

#include <cstdint>
#include <optional>

namespace quiver {

struct FrameTime {
    float deltaTime = 0;          // the clamped step times timeScale
    float unscaledDeltaTime = 0;  // the clamped step
    float realDeltaTime = 0;      // the raw step, 0 when it is negative or not a number
    double time = 0;
    double unscaledTime = 0;
    float timeScale = 1;
    float maximumDeltaTime = 1.0f / 3.0f;
    uint64_t frameCount = 0;
    // How many frames have reached their after-frame steps: what caches a value derived from what the frame's steps
    // move (a skinned renderer's pose) compares it instead of hearing each frame end.
    uint64_t stepsEnded = 0;

    // `wallStep` is the wall-clock time the frame took when a port clamped it
    // into rawStep already; without it, rawStep is the wall-clock time.
    void advance(float rawStep, std::optional<float> wallStep = std::nullopt);
    void reset() { *this = FrameTime(); }

    // The process's frame time, which the engine advances once per frame.
    static FrameTime& current();
};

// Shorthands for game code.
namespace Time {
float deltaTime();
float unscaledDeltaTime();
float realDeltaTime();
double time();
double unscaledTime();
float timeScale();
void setTimeScale(float scale);
}  // namespace Time

}  // namespace quiver
