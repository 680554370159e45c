#include "platform/render/gl/blob_shadow.h"

#include <algorithm>
#include <cmath>

namespace quiver {

namespace {

struct Flat {
    float x = 0, z = 0;
};

float flatDot(Flat a, Flat b) { return a.x * b.x + a.z * b.z; }

// The box's extent along a unit direction of the plane: the sum of its half-axes' shadows on it.
float extentAlong(const Flat (&axes)[3], Flat direction) {
    float sum = 0;
    for (const Flat& a : axes) sum += std::abs(flatDot(a, direction));
    return sum;
}

}  // namespace

std::optional<ShadowInstance> blobShadowOf(const Mat4& world, const MeshBox& box, const ShadowPlane& plane) {
    const float* m = world.m;
    Vec3 centre{m[0] * box.centre.x + m[4] * box.centre.y + m[8] * box.centre.z + m[12],
                m[1] * box.centre.x + m[5] * box.centre.y + m[9] * box.centre.z + m[13],
                m[2] * box.centre.x + m[6] * box.centre.y + m[10] * box.centre.z + m[14]};
    const float half[3] = {box.half.x, box.half.y, box.half.z};
    Flat axes[3];
    float rise = 0;
    for (int j = 0; j < 3; ++j) {
        axes[j] = {m[j * 4] * half[j], m[j * 4 + 2] * half[j]};
        rise += std::abs(m[j * 4 + 1] * half[j]);
    }
    float bottom = centre.y - rise - plane.height, top = centre.y + rise - plane.height;
    if (bottom < -kRestDepth || top < kMinRise || bottom >= plane.fadeHeight) return std::nullopt;
    float floating = std::max(bottom, 0.0f) / plane.fadeHeight;
    float strength = plane.strength * (1 - floating) * (1 - floating);
    if (strength <= 0.005f) return std::nullopt;

    // The longest half-axis gives the ellipse's length; across it, the rest of the footprint.
    Flat along{1, 0};
    float longest = 0;
    for (const Flat& a : axes) {
        float length = std::sqrt(flatDot(a, a));
        if (length > longest) longest = length, along = {a.x / length, a.z / length};
    }
    Flat across{-along.z, along.x};
    // Soft edges reach past the footprint, and further for a higher mesh.
    float grow = 1.1f + floating * 0.6f;
    float length = extentAlong(axes, along) * grow, width = extentAlong(axes, across) * grow;
    width = std::max(width, length * 0.15f);
    strength *= kThinShade + (1 - kThinShade) * (width / std::max(length, 1e-6f));

    // Moved along the light by the height of the box's lower part: a standing mesh's shadow stays at its foot.
    float lightDown = std::max(-plane.lightDirection.y, 0.3f);
    float lift = std::max(bottom, 0.0f) + rise * 0.5f;
    float x = centre.x + plane.lightDirection.x / lightDown * lift;
    float z = centre.z + plane.lightDirection.z / lightDown * lift;
    return ShadowInstance{{x, plane.height + kShadowLift, z, strength},
                          {along.x * length, along.z * length, across.x * width, across.z * width}};
}

}  // namespace quiver
