/*
 * Checks which changes alter a parent's childPlacementCount: a direct child's own placement and
 * children arriving or leaving, but not movement above or below that level. Every case builds a
 * new Family, reads the count, makes one change and compares.
 */
#include "platform/core/scene_object.h"

#include <gtest/gtest.h>

#include <functional>

#include "platform/core/placement.h"
#include "platform/core/world.h"

namespace quiver {
namespace {

struct Family {
    Ref<SceneObject> parent = World::get().create("parent");
    Ref<SceneObject> child = World::get().create("child", parent);
    Ref<SceneObject> grandchild = World::get().create("grandchild", child);
    Ref<SceneObject> stranger = World::get().create("stranger");
    // Asked for once the family is complete, and before the test reads its starting count.
    Family() { parent->countChildPlacements(); }
};

struct PlacementCase {
    const char* what;
    std::function<void(Family&)> change;
    bool counted;
};

TEST(SceneObjectTest, AParentCountsItsChildrensOwnPlacementsAndWhoComesAndGoes) {
    const PlacementCase cases[] = {
        {"a child moved",
         [](Family& f) {
             f.child->transform().setLocalPosition({1, 0, 0});
         },
         true},
        {"a child turned", [](Family& f) { f.child->transform().setRotation(Quat::euler(0, 30, 0)); }, true},
        {"a child scaled",
         [](Family& f) {
             f.child->transform().setLocalScale({2, 1, 1});
         },
         true},
        {"a child placed in turn",
         [](Family& f) { setPositionsInTurn({f.child}, 0, 1, [](size_t) {
                             // Placing through setPositionsInTurn must be counted just like
                             // setting the transform directly.
                             return Vec3{0, 2, 0};
                         }); }, true},
        {"a child joined", [](Family& f) { f.stranger->setParent(f.parent); }, true},
        {"a child left", [](Family& f) { f.child->setParent({}); }, true},
        {"a child destroyed", [](Family& f) { World::get().destroyImmediate(f.child); }, true},
        {"a copy made under it", [](Family& f) { World::get().instantiate(f.stranger, f.parent); }, true},
        {"the parent moved",
         [](Family& f) {
             // The child moves in the world, but its placement relative to the parent stays the
             // same.
             f.parent->transform().setLocalPosition({0, 0, 5});
         },
         false},
        {"a grandchild moved",
         [](Family& f) {
             // This is a placement under child, one level too deep for the parent's count.
             f.grandchild->transform().setLocalPosition({0, 1, 0});
         },
         false},
        {"a stranger moved",
         [](Family& f) {
             f.stranger->transform().setLocalPosition({3, 0, 0});
         },
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Family f;
        uint32_t before = f.parent->childPlacementCount();
        c.change(f);
        // Only a difference is tested, not its size, so one change may raise the count by more
        // than one.
        EXPECT_EQ(f.parent->childPlacementCount() != before, c.counted);
    }
}

}  // namespace
}  // namespace quiver
