// The soak's per-frame invariants catch each fault they stand for, on the
// minimal level, and hold on a healthy run.

#include "reliability/run_invariants.h"

#include <gtest/gtest.h>

#include <functional>

#include "support/run_fixture.h"

namespace quiver::reliability {
namespace {

using test::RunFixture;

// Shows the invariant checker one fault at a time, in three looks: the first learns the healthy
// level, the second follows the fault's setup and must stay quiet, and the third must return
// exactly the one expected line. Log lines reach the checker only as the argument of check, so a
// fault that logs nothing returns an empty list. The last test turns this round with an entry that
// was dead before the first look.
struct Fault {
    const char* name;
    std::function<void(RunFixture&)> before;                    // what the checker sees first, and takes as sound
    std::function<std::vector<std::string>(RunFixture&)> make;  // the fault; the log lines it wrote
    const char* reported;
};

const auto nothing = [](RunFixture&) {};
const auto noLines = std::vector<std::string>{};

TEST(RunInvariantsTest, EachFaultIsReportedOnceItHappens) {
    const Fault faults[] = {
        {"an arrow destroyed but left in the list", nothing,
         [](RunFixture& f) {
             World::get().destroyImmediate(f.adder->arrows[1]);
             return noLines;
         },
         "Adder.arrows[1] is a dead arrow"},
        {"a label behind the list", nothing,
         [](RunFixture& f) {
             // The push goes straight to the list and no frame runs before the check, so the label
             // still reads 3 while the list holds 4.
             f.adder->arrows.push_back(World::get().create("extra"));
             return noLines;
         },
         "the count label shows 3 for 4 arrows"},
        {"a shown panel hidden", [](RunFixture& f) { f.canvas->levelFailPanel->setActive(true); },
         [](RunFixture& f) {
             f.canvas->levelFailPanel->setActive(false);
             return noLines;
         },
         "the level-fail panel was hidden again"},
        {"a falling counter", [](RunFixture&) { Settings::get().setInt("levelnumber", 2); },
         [](RunFixture&) {
             Settings::get().setInt("levelnumber", 1);
             return noLines;
         },
         "\"levelnumber\" fell from 2 to 1"},
        {"an error in the log", nothing, [](RunFixture&) { return std::vector<std::string>{"ERROR: boom"}; },
         "log: ERROR: boom"},
    };
    for (auto& fault : faults) {
        SCOPED_TRACE(fault.name);
        RunFixture f(3);
        test::runFrames(1);
        RunInvariants invariants;
        ASSERT_EQ(invariants.check({}), noLines);  // learns the scene
        fault.before(f);
        // The setup gets a look of its own, so the checker has seen the panel shown, or the
        // counter at 2, before the fault takes it back.
        ASSERT_EQ(invariants.check({}), noLines);
        auto lines = fault.make(f);
        EXPECT_EQ(invariants.check(lines), std::vector<std::string>{fault.reported});
        // Settings are process-wide: without this the saved "levelnumber" would carry over into
        // the next fault's level.
        ProcessState::reset();
    }
}

TEST(RunInvariantsTest, DeadEntriesTheSceneItselfPlacedAreNotReported) {
    RunFixture f(2, false);
    auto gone = World::get().create("gone");
    World::get().destroyImmediate(gone);
    // The entry is already dead when the checker first looks, so it is counted as the scene's own.
    f.adder->arrows.push_back(gone);
    test::runFrames(1);
    RunInvariants invariants;
    invariants.check({});
    test::runFrames(2);
    EXPECT_EQ(invariants.check({}), noLines);
    EXPECT_EQ(invariants.scenePlacedDeadEntries(), 1u);
}

}  // namespace
}  // namespace quiver::reliability
