#pragma once
// The soft blob shadow a mesh casts on a horizontal plane: the ellipse of its
// box's footprint on the plane, moved along the light by the height of the
// box's lowest quarter, larger and fainter the higher the box floats.
//
// A box casts when its bottom lies no lower than kRestDepth below the plane
// (a mesh resting on the plane, or sunk a hair into it; one sunk deeper is a
// fixture of the ground), its top rises at least kMinRise above it (flat tiles
// and markings lying on the plane do not), and its bottom is less than
// fadeHeight above the plane. A thin footprint lets light past its sides: its
// shadow is fainter, down to kThinShade of a round one's darkness.

#include <optional>

#include "platform/core/math.h"

namespace quiver {

struct ShadowPlane {
    float height = 0;
    float strength = 0.55f;  // the darkness at the centre of a mesh resting on the plane, 0 to 1
    float fadeHeight = 2.5f;
    Vec3 lightDirection{0, -1, 0};  // unit length, the way the light travels
};

// A mesh's bounding box in its own space.
struct MeshBox {
    Vec3 centre;
    Vec3 half;  // half the size along each axis
};

// One shadow as the shadow shader takes it: the ellipse's centre on the plane
// (y just above the plane) and its darkness, then its two half-axes in x and z.
struct ShadowInstance {
    float centreStrength[4];
    float axes[4];
};

constexpr float kRestDepth = 0.02f;
constexpr float kMinRise = 0.05f;
constexpr float kThinShade = 0.5f;
constexpr float kShadowLift = 0.02f;  // above the plane, so surfaces lying on it do not cover it

std::optional<ShadowInstance> blobShadowOf(const Mat4& world, const MeshBox& box, const ShadowPlane& plane);

}  // namespace quiver
