// What the rules and the referee tell the run's event hook: each gate with
// what it did and the count after it, each hit, the finish line, each final
// contact with the final enemies left, each panel raised.

#include "run/run_events.h"

#include <gtest/gtest.h>

#include "platform/core/instance.h"
#include "run/thismany.h"
#include "support/run_fixture.h"

namespace quiver {
namespace {

using test::RunFixture;

// The hook captures this, so a Heard has to stay where it was built while events are raised. Each
// new one replaces the hook of the one before. Tests build it after the level, so events from
// building the level are not in its list.
struct Heard {
    std::vector<RunEvent> events;
    Heard() {
        RunEvents::hook = [this](const RunEvent& e) { events.push_back(e); };
    }
};

// The operation is a pointer to member, so one helper can switch on whichever flag a case names.
Ref<SceneObject> gate(int number, bool Thismany::*operation) {
    auto g = World::get().create("Gate");
    g->tag = "Boards";
    auto record = g->addComponent<Thismany>();
    record->thismanyarrow = number;
    // The ->* operator does not go through a handle's operator->, so the raw pointer is taken
    // first.
    record.get()->*operation = true;
    return g;
}

TEST(RunEventsTest, AGateTellsWhatItDidAndTheCountAfterIt) {
    struct Case {
        int number;
        bool Thismany::*operation;
        bool isReady;
        const char* what;
        int arrows;
    };
    // Every row starts from 4 arrows. A subtract gate holds a signed number that is added: 4 +
    // (-3) = 1. A swarm whose isReady is already true, or a division by 0, still tells one event,
    // but with "none" and the count left at 4.
    const Case cases[] = {
        {5, &Thismany::add, false, "+5", 9},
        {-3, &Thismany::subtract, false, "-3", 1},
        {2, &Thismany::multiplication, false, "x2", 8},
        {2, &Thismany::division, false, "/2", 2},
        {5, &Thismany::add, true, "none", 4},
        {0, &Thismany::division, false, "none", 4},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        ProcessState::reset();
        RunFixture level(4);
        // The gate is never positioned, so 12.5 can only be the swarm's z. It is exact in binary,
        // which allows a plain equality check below.
        level.adder->transform().setPosition({0, 0, 12.5f});
        level.adder->isReady = c.isReady;
        Heard heard;
        level.adder->onTriggerEntry(gate(c.number, c.operation));
        ASSERT_EQ(heard.events.size(), 1u);
        EXPECT_EQ(heard.events[0].kind, RunEvent::Kind::Gate);
        EXPECT_EQ(heard.events[0].what, c.what);
        EXPECT_EQ(heard.events[0].arrows, c.arrows);
        EXPECT_EQ(heard.events[0].z, 12.5f);
    }
}

TEST(RunEventsTest, HitsTheFinishAndFinalContactsAreTold) {
    struct Case {
        const char* tag;
        RunEvent::Kind kind;
        int arrows;
        int finalEnemiesLeft;
    };
    // From 7 arrows, Enemy costs one and EnemyM, EnemyB and FinalEnemies cost three each. Only the
    // final contact lowers the final enemies, from the fixture's 2 to 1.
    const Case cases[] = {
        {"Enemy", RunEvent::Kind::Hit, 6, 2},
        {"EnemyM", RunEvent::Kind::Hit, 4, 2},
        {"EnemyB", RunEvent::Kind::Hit, 4, 2},
        {"Finish", RunEvent::Kind::Finish, 7, 2},
        {"FinalEnemies", RunEvent::Kind::FinalContact, 4, 1},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.tag);
        ProcessState::reset();
        RunFixture level(7);
        Heard heard;
        auto other = RunFixture::makeEnemy(c.tag);
        // The name is made to differ from the tag, "Enemy7" against "Enemy", so the check shows
        // that the event carries the object's name. The finish line is the exception, with its
        // fixed word.
        other->name = std::string(c.tag) + "7";
        level.adder->onTriggerEntry(other);
        ASSERT_EQ(heard.events.size(), 1u);
        EXPECT_EQ(heard.events[0].kind, c.kind);
        EXPECT_EQ(heard.events[0].what, c.kind == RunEvent::Kind::Finish ? "finish" : other->name);
        EXPECT_EQ(heard.events[0].arrows, c.arrows);
        EXPECT_EQ(heard.events[0].finalEnemiesLeft, c.finalEnemiesLeft);
    }
}

TEST(RunEventsTest, APanelIsToldOnceTheHookHasShownItAndAgainEachTimeTheVerdictIsRaised) {
    RunFixture level(3);
    Heard heard;
    RunCues::show(RunCues::Panel::LevelFail);
    RunCues::show(RunCues::Panel::LevelFail);
    ASSERT_EQ(heard.events.size(), 2u);
    EXPECT_EQ(heard.events[0].kind, RunEvent::Kind::Panel);
    EXPECT_EQ(heard.events[0].what, "level-fail");

    // With the hook emptied, show throws and no event is added, so the count stays at the two from
    // before.
    RunCues::showHook = {};
    EXPECT_THROW(RunCues::show(RunCues::Panel::LevelComplete), MissingInstanceError);
    EXPECT_EQ(heard.events.size(), 2u) << "a panel nothing could show is not told";
}

}  // namespace
}  // namespace quiver
