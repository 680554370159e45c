// Collider shapes in world space and the closed overlap test between them.

#include "platform/physics/collider.h"

#include <gtest/gtest.h>

#include "platform/core/world.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/sphere_collider.h"

namespace quiver {
namespace {

// size is the full edge length: a size of 1 around 0 spans -0.5 to 0.5.
ColliderShape box(Vec3 centre, Vec3 size) {
    ColliderShape s;
    s.centre = centre;
    s.min = centre - size * 0.5f;
    s.max = centre + size * 0.5f;
    return s;
}

// A sphere carries its bounding box as well, so bounds are filled in for both kinds of shape.
ColliderShape sphere(Vec3 centre, float r) {
    ColliderShape s = box(centre, Vec3{2 * r, 2 * r, 2 * r});
    s.isSphere = true;
    s.radius = r;
    return s;
}

struct OverlapCase {
    const char* name;
    ColliderShape a, b;
    bool overlaps;
};

// Closed means that touching counts: the first two boxes meet at x 0.5. At the box corner the
// nearest point (1, 1, 0) is about 1.41 from the centre, beyond the radius 1, although the bounds
// touch. The last two cases have centres about 1.70 and 2.12 apart, on either side of the radii's
// sum of 2.
TEST(ColliderShapeTest, OverlapIsClosedAndExactForSpheres) {
    const OverlapCase cases[] = {
        {"boxes sharing a face", box({0, 0, 0}, {1, 1, 1}), box({1, 0, 0}, {1, 1, 1}), true},
        {"boxes a hair apart", box({0, 0, 0}, {1, 1, 1}), box({1.001f, 0, 0}, {1, 1, 1}), false},
        {"boxes apart on y only", box({0, 0, 0}, {1, 1, 1}), box({0, 2, 0}, {1, 1, 1}), false},
        {"sphere touching a box face", sphere({0, 0, 0}, 1), box({1.5f, 0, 0}, {1, 1, 1}), true},
        {"sphere beside a box corner", sphere({0, 0, 0}, 1), box({1.5f, 1.5f, 0}, {1, 1, 1}), false},
        {"box beside a sphere, either order", box({1.5f, 1.5f, 0}, {1, 1, 1}), sphere({0, 0, 0}, 1), false},
        {"sphere inside a large box", sphere({0, 0, 0}, 0.1f), box({0, 0, 0}, {10, 10, 10}), true},
        {"spheres within reach", sphere({0, 0, 0}, 1), sphere({1.2f, 1.2f, 0}, 1), true},
        {"spheres whose bounds overlap but not they", sphere({0, 0, 0}, 1), sphere({1.5f, 1.5f, 0}, 1), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.a.overlaps(c.b), c.overlaps);
    }
}

// Allows a small error, since rotated positions do not come out exact in float.
void expectNear(Vec3 actual, Vec3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

TEST(ColliderShapeTest, BoxIsItsRotatedScaledWorldBounds) {
    auto parent = World::get().create("parent");
    parent->transform().setLocalPosition({10, 0, 0});
    parent->transform().setLocalScale({2, 2, 2});
    auto o = World::get().create("o", parent);
    o->transform().setLocalRotation(Quat::euler(0, 90, 0));
    auto b = o->addComponent<BoxCollider>();
    b->setSize({4, 1, 1});
    b->setCenter({1, 0, 0});

    ColliderShape s = b->worldShape();
    // Turned a quarter about y, the box's local x runs along world -z, doubled by the parent.
    expectNear(s.centre, {10, 0, -2});
    // The half sizes (2, 0.5, 0.5) double to (4, 1, 1), and the quarter turn swaps x and z to (1,
    // 1, 4). Around the centre (10, 0, -2) that gives z from -6 to 2.
    expectNear(s.min, {9, -1, -6});
    expectNear(s.max, {11, 1, 2});
    EXPECT_FALSE(s.isSphere);
}

TEST(ColliderShapeTest, SphereRadiusFollowsTheLargestAbsoluteScaleAxis) {
    auto o = World::get().create("o");
    o->transform().setLocalPosition({0, 0, 5});
    o->transform().setLocalScale({1, -3, 2});
    auto s = o->addComponent<SphereCollider>();
    s->setCenter({0, 1, 0});

    ColliderShape shape = s->worldShape();
    EXPECT_TRUE(shape.isSphere);
    // The largest of 1, |-3| and 2 is 3, and the default radius 0.5 times 3 is 1.5. Without the
    // absolute value, 2 would win and give 1.
    EXPECT_FLOAT_EQ(shape.radius, 1.5f);
    // For the centre the sign of the scale does count: y is 1 * -3.
    expectNear(shape.centre, {0, -3, 5});
    expectNear(shape.min, {-1.5f, -4.5f, 3.5f});
}

// Colliders have no frame steps of their own, so the frame never walks them.
TEST(ColliderComponentTest, CollidersStayOutOfTheFrameWalk) {
    auto o = World::get().create("o");
    auto box = o->addComponent<BoxCollider>();
    auto ball = o->addComponent<SphereCollider>();
    EXPECT_EQ(box->frameMoments(), 0);
    EXPECT_EQ(ball->frameMoments(), 0);
    EXPECT_TRUE(World::get().frameComponents().empty());
    EXPECT_EQ(box->typeName(), "BoxCollider");
    EXPECT_EQ(ball->typeName(), "SphereCollider");
}

}  // namespace
}  // namespace quiver
