// Blob shadows: which boxes cast on the plane, and the ellipse they cast.

#include "platform/render/gl/blob_shadow.h"

#include <gtest/gtest.h>

#include <cmath>

namespace quiver {
namespace {

// A centre and half-extents: at scale 1 the box reaches 0.5 below its origin, so it rests on y 0
// when placed at y 0.5.
const MeshBox kUnitBox{{0, 0, 0}, {0.5f, 0.5f, 0.5f}};

float lengthOf(float x, float z) { return std::sqrt(x * x + z * z); }

TEST(BlobShadowTest, BoxesOnTheGroundOrAboveItCastAndFixturesDoNot) {
    ShadowPlane plane;  // at y 0, the light straight down
    struct Case {
        const char* what;
        Vec3 at;
        Vec3 scale;
        bool casts;
    };
    // The underside is at.y - scale.y / 2. At 0.49 it is 0.01 under the plane and still casts; at
    // 0.45 it is 0.05 under and does not. The tile's underside is exactly on the plane, so it is
    // its thinness of 0.01 that rules it out.
    const Case cases[] = {
        {"resting on the plane", {0, 0.5f, 0}, {1, 1, 1}, true},
        {"sunk a hair into it", {0, 0.49f, 0}, {1, 1, 1}, true},
        {"floating above it", {0, 1.5f, 0}, {1, 1, 1}, true},
        {"sunk deeper: a fixture of the ground", {0, 0.45f, 0}, {1, 1, 1}, false},
        {"a flat tile lying on it", {0, 0.005f, 0}, {1, 0.01f, 1}, false},
        {"the ground itself", {0, -0.05f, 0}, {3, 0.1f, 10}, false},
        {"past the fade height", {0, 3.1f, 0}, {1, 1, 1}, false},
    };
    for (const Case& c : cases) {
        auto shadow = blobShadowOf(Mat4::trs(c.at, Quat::identity(), c.scale), kUnitBox, plane);
        EXPECT_EQ(bool(shadow), c.casts) << c.what;
    }
}

TEST(BlobShadowTest, TheEllipseFollowsTheFootprintAndFadesWithHeight) {
    ShadowPlane plane;
    plane.height = 1;
    // A long box along z, turned a quarter about y: its length lies along x.
    Mat4 turned = Mat4::trs({2, 1.5f, 3}, Quat::euler(0, 90, 0), {0.2f, 1, 2});
    auto shadow = blobShadowOf(turned, kUnitBox, plane);
    ASSERT_TRUE(shadow);
    const float* c = shadow->centreStrength;
    // Two half-axes as x, z pairs: the long one in the first two floats, the short one in the last
    // two.
    const float* a = shadow->axes;
    EXPECT_NEAR(c[0], 2, 1e-4f);
    EXPECT_NEAR(c[2], 3, 1e-4f);
    EXPECT_NEAR(c[1], 1 + kShadowLift, 1e-5f) << "just above the plane";
    // Length equals the x part only when the z part is about zero; the absolute value allows the
    // axis to point either way.
    EXPECT_NEAR(std::abs(a[0]), lengthOf(a[0], a[1]), 1e-4f) << "the long half-axis runs along x";
    // The bare footprint's half-lengths are 1 and 0.1, a ratio of 10, so the bound of 4 leaves
    // room for a soft rim.
    EXPECT_GT(lengthOf(a[0], a[1]), 4 * lengthOf(a[2], a[3]));
    EXPECT_GE(lengthOf(a[0], a[1]), 1.0f) << "at least the footprint's half-length";

    // The same box raised by 1, so any difference comes from height alone.
    auto higher = blobShadowOf(Mat4::trs({2, 2.5f, 3}, Quat::euler(0, 90, 0), {0.2f, 1, 2}), kUnitBox, plane);
    ASSERT_TRUE(higher);
    EXPECT_LT(higher->centreStrength[3], c[3]) << "fainter";
    EXPECT_GT(lengthOf(higher->axes[0], higher->axes[1]), lengthOf(a[0], a[1])) << "and softer";
}

TEST(BlobShadowTest, ASlantingLightMovesTheShadowAwayFromIt) {
    ShadowPlane plane;
    plane.lightDirection = Vec3{1, -1, 0} / std::sqrt(2.0f);
    auto standing = blobShadowOf(Mat4::trs({0, 0.5f, 0}, Quat::identity(), {1, 1, 1}), kUnitBox, plane);
    auto floating = blobShadowOf(Mat4::trs({0, 1.5f, 0}, Quat::identity(), {1, 1, 1}), kUnitBox, plane);
    ASSERT_TRUE(standing && floating);
    EXPECT_GT(standing->centreStrength[0], 0);
    // Following the light down from the box's centre, 0.5 up, would give a shift of 0.5, so the
    // shadow must be cast from lower than that.
    EXPECT_LT(standing->centreStrength[0], 0.5f) << "a standing box's shadow stays at its foot";
    // This light moves 1 across for each 1 down, so raising the box by 1 should shift its shadow
    // by about 1 more.
    EXPECT_GT(floating->centreStrength[0], standing->centreStrength[0] + 0.9f);
    EXPECT_NEAR(floating->centreStrength[2], 0, 1e-5f);
}

}  // namespace
}  // namespace quiver
