/*
 * Turns one class-wide shake record into a camera offset: a kick replaces the record, and each
 * enabled extension computes its offset from the record's age at the noise stage.
 */
#include "presentation/camera_shake.h"

#include <cmath>

#include "platform/core/time.h"

namespace quiver {

namespace {
constexpr float kTwoPi = 6.2831853f;
}  // namespace

void CameraShake::postPipelineStage(VirtualCamera&, CameraStage stage, CameraState& state, float) {
    if (stage == CameraStage::Noise && enabled()) state.correction += offsetNow();
}

void CameraShake::kick(float amplitude, float seconds) {
    double now = Time::time();
    // For example, a shake of amplitude 1 and 0.5 s has 0.6 left after 0.2 s: a kick of 0.5 is
    // dropped, one of 0.7 takes over.
    if (strengthLeft(current_.get(), now) > amplitude) return;
    current_ = Shake{amplitude, seconds, now};
}

Vec3 CameraShake::offsetAt(float amplitude, float seconds, float age, float frequency) {
    // Also covers the default record before any kick, whose zero length would otherwise be a
    // divisor.
    if (seconds <= 0 || age < 0 || age >= seconds) return {};
    float left = 1 - age / seconds;
    float size = amplitude * left * left;
    float turn = kTwoPi * frequency * age;
    // Two wobbles at unrelated rates, so the shake does not trace a line.
    return {size * std::sin(turn), size * 0.7f * std::sin(turn * 1.37f + 1.1f), 0};
}

Vec3 CameraShake::offsetNow() const {
    const Shake& shake = current_.get();
    return offsetAt(shake.amplitude, shake.seconds, float(Time::time() - shake.startedAt), frequency);
}

float CameraShake::strengthLeft(const Shake& shake, double now) {
    if (shake.seconds <= 0) return 0;
    float share = float(now - shake.startedAt) / shake.seconds;
    return share >= 1 ? 0 : shake.amplitude * (1 - share);
}

}  // namespace quiver
