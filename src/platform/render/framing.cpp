#include "platform/render/framing.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace quiver {
namespace {

float tanHalfHeight(float fieldOfView) {
    return std::tan(std::clamp(fieldOfView, 1.0f, 179.0f) * kDegreesToRadians * 0.5f);
}

// One screen axis of the framing, in the view's axes: a point at (across, depth) shows at
// (across - eyeAcross) / ((depth - eyeDepth) * spread) on that axis, from -1 to 1. The eye must keep every
// point between the planes through it at `low` and `high`; the nearest such eye has the depth below.
struct AxisFit {
    float low, high;  // the area's edges on this axis, from -1 to 1, times the view's spread
    float mostPast = std::numeric_limits<float>::lowest();  // max of across - high * depth
    float leastShort = std::numeric_limits<float>::max();   // min of across - low * depth

    void add(float across, float depth) {
        mostPast = std::max(mostPast, across - high * depth);
        leastShort = std::min(leastShort, across - low * depth);
    }
    float nearestDepth() const { return (leastShort - mostPast) / (high - low); }
    // The middle of the eye's allowed range across this axis, at `depth`.
    float centredAcross(float depth) const { return 0.5f * ((mostPast + high * depth) + (leastShort + low * depth)); }
};

}  // namespace

Vec3 framingPosition(const WorldBox& box, Quat rotation, ViewShape shape, ScreenArea area) {
    Quat r = rotation.normalized();
    Vec3 right = r * Vec3{1, 0, 0}, up = r * Vec3{0, 1, 0}, forward = r * Vec3{0, 0, 1};
    float spreadY = tanHalfHeight(shape.fieldOfView), spreadX = spreadY * shape.aspect;
    AxisFit across{(2 * area.left - 1) * spreadX, (2 * area.right - 1) * spreadX};
    AxisFit upward{(2 * area.bottom - 1) * spreadY, (2 * area.top - 1) * spreadY};
    for (const Vec3& corner : box.corners()) {
        float depth = dot(corner, forward);
        across.add(dot(corner, right), depth);
        upward.add(dot(corner, up), depth);
    }
    float depth = std::min(across.nearestDepth(), upward.nearestDepth());
    return right * across.centredAcross(depth) + up * upward.centredAcross(depth) + forward * depth;
}

std::optional<Vec2> screenFraction(Vec3 world, Vec3 eye, Quat rotation, ViewShape shape) {
    Quat r = rotation.normalized();
    Vec3 d = world - eye;
    float depth = dot(d, r * Vec3{0, 0, 1});
    if (depth <= 0) return std::nullopt;
    float spreadY = tanHalfHeight(shape.fieldOfView), spreadX = spreadY * shape.aspect;
    float x = dot(d, r * Vec3{1, 0, 0}) / (depth * spreadX), y = dot(d, r * Vec3{0, 1, 0}) / (depth * spreadY);
    return Vec2{0.5f * (x + 1), 0.5f * (y + 1)};
}

}  // namespace quiver
