/*
 * Checks which changes make the change watch note an object. A test watches an object, empties the
 * pending notes with take, makes a change and takes again. Notes are shared by the whole process
 * and take removes what it returns, so a leftover from setting up would show up in the next
 * comparison.
 */
#include "platform/core/change_watch.h"

#include <gtest/gtest.h>

#include <functional>

#include "platform/core/world.h"
#include "support/recorder.h"

namespace quiver {
namespace {

// A watched child under a parent, both read once so their placements are fresh.
struct Watched {
    // The members initialise in the order declared: child needs parent, and part needs child.
    Ref<SceneObject> parent = World::get().create("parent");
    Ref<SceneObject> child = World::get().create("child", parent);
    Ref<SceneObject> other = World::get().create("other");
    Ref<test::Recorder> part = child->addComponent<test::Recorder>("part");
    Watched() {
        ChangeWatch::watch(*child);
        child->transform().position();
        // Comes last, so anything noted while the family was being built is dropped and the tests
        // start with no notes.
        ChangeWatch::take();
    }
};

// The change runs twice on the same family, so it must be repeatable. The name becomes part of the
// test's name, which GoogleTest limits to letters, digits and underscores.
struct ChangeCase {
    const char* name;
    std::function<void(Watched&)> change;
    bool noted;
};

class ChangeWatchTest : public testing::TestWithParam<ChangeCase> {};

// Covers changes to the object itself, to its parent and to its component; all produce the same
// single note, which says who changed but not how.
TEST_P(ChangeWatchTest, AWatchedObjectIsNotedOnceForEachKindOfChange) {
    Watched w;
    GetParam().change(w);
    GetParam().change(w);  // a second change before the notes are taken adds nothing
    auto notes = ChangeWatch::take();
    if (GetParam().noted) EXPECT_EQ(notes, std::vector<Handle>{w.child.handle()});
    else EXPECT_TRUE(notes.empty());
    // The first take has emptied the list, so the same note is not handed out again.
    EXPECT_TRUE(ChangeWatch::take().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Changes, ChangeWatchTest,
    testing::Values(ChangeCase{"OwnPosition",
                               [](Watched& w) {
                                   w.child->transform().setPosition({1, 2, 3});
                               },
                               true},
                    ChangeCase{"ParentScale",
                               [](Watched& w) {
                                   w.parent->transform().setLocalScale({2, 2, 2});
                               },
                               true},
                    ChangeCase{"Reparented", [](Watched& w) { w.child->setParent(w.other); }, true},
                    ChangeCase{"ParentDeactivated", [](Watched& w) { w.parent->setActive(false); }, true},
                    ChangeCase{"ComponentDisabled", [](Watched& w) { w.part->setEnabled(false); }, true},
                    ChangeCase{"OnlyAnUnwatchedObjectMoved",
                               [](Watched& w) {
                                   w.other->transform().setPosition({1, 0, 0});
                               },
                               false}),
    [](const testing::TestParamInfo<ChangeCase>& caseInfo) { return std::string(caseInfo.param.name); });

TEST(ChangeWatchTest, WatchingIsCountedAndAnUnwatchedObjectIsNeverNoted) {
    Watched w;
    // The second watch on this child, after the one made by Watched. One unwatch therefore leaves
    // it watched, and only the next one ends it.
    ChangeWatch::watch(*w.child);
    ChangeWatch::unwatch(*w.child);
    w.child->setActive(false);
    EXPECT_EQ(ChangeWatch::take().size(), 1u) << "still watched once";
    ChangeWatch::unwatch(*w.child);
    // A real change, inactive to active, which would have been noted while the watch lasted.
    w.child->setActive(true);
    EXPECT_TRUE(ChangeWatch::take().empty());
}

// Ancestors at any depth must reach the leaf, and reparenting in the middle must redirect that.
// Unlike Watched, nothing here reads a world position between the changes, so a move has to be
// noted without such a read.
TEST(ChangeWatchTest, AWatchedObjectDeepDownIsNotedWhereverItsSubtreeMoves) {
    auto& world = World::get();
    auto top = world.create("top");
    auto middle = world.create("middle", top);
    auto leaf = world.create("leaf", middle);
    auto sibling = world.create("sibling", middle);
    auto other = world.create("other");
    ChangeWatch::watch(*leaf);
    ChangeWatch::take();

    top->transform().setLocalPosition({1, 0, 0});
    EXPECT_EQ(ChangeWatch::take(), std::vector<Handle>{leaf.handle()}) << "a grandparent moved";
    sibling->transform().setLocalPosition({1, 0, 0});
    EXPECT_TRUE(ChangeWatch::take().empty()) << "a sibling's move is not the leaf's";

    // Moves the leaf's whole branch from top to other. Any note from the move itself is discarded
    // next, so that the following checks see only the moves of the old and new ancestors.
    middle->setParent(other);
    ChangeWatch::take();
    top->transform().setLocalPosition({2, 0, 0});
    EXPECT_TRUE(ChangeWatch::take().empty()) << "the old parent no longer carries it";
    other->transform().setLocalPosition({0, 3, 0});
    EXPECT_EQ(ChangeWatch::take(), std::vector<Handle>{leaf.handle()}) << "the new parent does";

    ChangeWatch::unwatch(*leaf);
    other->transform().setLocalPosition({0, 4, 0});
    EXPECT_TRUE(ChangeWatch::take().empty());
}

}  // namespace
}  // namespace quiver
