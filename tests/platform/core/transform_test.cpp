#include "platform/core/transform.h"

#include <gtest/gtest.h>

#include "platform/core/world.h"

namespace quiver {
namespace {

void expectNear(Vec3 a, Vec3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-5f);
    EXPECT_NEAR(a.y, b.y, 1e-5f);
    EXPECT_NEAR(a.z, b.z, 1e-5f);
}

TEST(TransformTest, WorldPositionThroughRotatedScaledParents) {
    auto& w = World::get();
    auto parent = w.create("parent");
    auto child = w.create("child", parent);
    auto grandchild = w.create("grandchild", child);
    parent->transform().setLocalPosition({10, 0, 0});
    parent->transform().setLocalRotation(Quat::euler(0, 90, 0));  // +z turns to +x
    parent->transform().setLocalScale({2, 2, 2});
    child->transform().setLocalPosition({0, 0, 1});
    child->transform().setLocalScale({3, 3, 3});
    grandchild->transform().setLocalPosition({0, 0, 1});
    expectNear(child->transform().position(), {12, 0, 0});
    expectNear(grandchild->transform().position(), {18, 0, 0});
    expectNear(grandchild->transform().lossyScale(), {6, 6, 6});

    grandchild->transform().setPosition({0, 5, 0});
    expectNear(grandchild->transform().position(), {0, 5, 0});
}

TEST(TransformTest, TranslateFollowsRotationButNotScale) {
    auto o = World::get().create("o");
    o->transform().setLocalRotation(Quat::euler(0, 90, 0));
    o->transform().setLocalScale({5, 5, 5});
    o->transform().translate({0, 0, 2});
    expectNear(o->transform().position(), {2, 0, 0});
    expectNear(o->transform().forward(), {1, 0, 0});
}

TEST(TransformTest, ReparentingKeepsTheWorldPlacement) {
    auto& w = World::get();
    auto parent = w.create("parent");
    parent->transform().setLocalPosition({1, 1, 1});
    parent->transform().setLocalScale({2, 2, 2});
    auto o = w.create("o");
    o->transform().setLocalPosition({3, 0, 0});
    o->setParent(parent);
    expectNear(o->transform().position(), {3, 0, 0});
    expectNear(o->transform().lossyScale(), {1, 1, 1});
    expectNear(o->transform().localPosition(), {1, -0.5f, -0.5f});
}

}  // namespace
}  // namespace quiver
