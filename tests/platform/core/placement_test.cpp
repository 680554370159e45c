/*
 * Checks that setPositionsInTurn, which places a range of objects in one call, matches calling
 * setPosition on each in order. Two identical scenes are placed, one each way, and compared bit
 * for bit. A further test covers change notes and a dead object in the middle of the list.
 */
#include "platform/core/placement.h"

#include <gtest/gtest.h>

#include <cstring>

#include "platform/core/change_watch.h"
#include "platform/core/world.h"

namespace quiver {
namespace {

// Stricter than ==, as even 0.0 and -0.0 differ, so any difference in rounding between the two
// ways shows up.
bool sameBits(Vec3 a, Vec3 b) { return std::memcmp(&a, &b, sizeof(Vec3)) == 0; }

// Objects under a turned and scaled parent, under a plain one, and at the root, mixed in one list, each with a
// child below it (as an arrow holds its model).
struct Scene {
    std::vector<Ref<SceneObject>> objects;
    std::vector<Ref<SceneObject>> models;
    Scene() {
        auto& w = World::get();
        auto turned = w.create("turned");
        turned->transform().setLocalPosition({3, 1, -2});
        turned->transform().setLocalRotation(Quat::euler(10, 70, 5));
        turned->transform().setLocalScale({2, 0.5f, 3});
        auto plain = w.create("plain");
        plain->transform().setLocalPosition({0.1f, 0.2f, 7});
        // Neighbours share a parent in places and switch in others, with the root at index 4 and a
        // return to both parents after it. Work carried over from a wrong parent would show in the
        // positions.
        Ref<SceneObject> parents[] = {turned, turned, plain, plain, {}, turned, plain};
        for (auto& p : parents) {
            objects.push_back(w.create("arrow", p));
            models.push_back(w.create("model", objects.back()));
            models.back()->transform().setLocalPosition({0, 0.3f, 0});
        }
    }
};

Vec3 positionOf(size_t i) { return {0.37f * float(i), 1.1f - 0.2f * float(i), 5.3f + float(i)}; }

TEST(PlacementTest, PlacingInTurnGivesEachObjectWhatSettingItsPositionGives) {
    Scene one, other;
    setPositionsInTurn(one.objects, 0, one.objects.size(), positionOf);
    for (size_t i = 0; i < other.objects.size(); ++i) other.objects[i]->transform().setPosition(positionOf(i));
    for (size_t i = 0; i < one.objects.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(sameBits(one.objects[i]->transform().position(), positionOf(i)));
        EXPECT_TRUE(
            sameBits(one.objects[i]->transform().localPosition(), other.objects[i]->transform().localPosition()));
        // The models are never placed directly; their world position shows that the change reached
        // the children.
        EXPECT_TRUE(sameBits(one.models[i]->transform().position(), other.models[i]->transform().position()));
    }
}

TEST(PlacementTest, AWatchedChildIsNotedAndADeadObjectStopsThePlacingAtIt) {
    Scene scene;
    ChangeWatch::watch(*scene.models[1]);
    scene.models[1]->transform().position();
    // Clears earlier notes, so the one expected below can come only from the placing, which moves
    // the model's parent at index 1.
    ChangeWatch::take();
    World::get().destroyImmediate(scene.objects[4]);
    EXPECT_THROW(setPositionsInTurn(scene.objects, 0, scene.objects.size(), positionOf), DeadReferenceError);
    EXPECT_EQ(ChangeWatch::take(), std::vector<Handle>{scene.models[1].handle()});
    // Index 3 lies before the dead object and keeps its new place, while 5 lies after it and is
    // not reached. A throw therefore leaves the list partly placed, with nothing rolled back.
    EXPECT_TRUE(sameBits(scene.objects[3]->transform().position(), positionOf(3)));
    EXPECT_FALSE(sameBits(scene.objects[5]->transform().position(), positionOf(5)));
    ChangeWatch::unwatch(*scene.models[1]);
}

}  // namespace
}  // namespace quiver
