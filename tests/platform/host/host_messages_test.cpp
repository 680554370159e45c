/*
 * Posts messages by receiver and method name and checks which of them run, in what order, on which
 * thread, and what is logged about the rest. The fixture registers routes to the methods of Probe
 * and creates a scene object of that name; post only queues, and the next runFrames delivers. To
 * run, a message needs a matching route and, at delivery, an active object carrying the component.
 * Probe notes its calls in static lists that the tests read back.
 */
#include "platform/host/host_messages.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/log.h"
#include "platform/core/process_state.h"
#include "platform/core/world.h"
#include "support/recorder.h"

namespace quiver {
namespace {

// A receiver component that notes each message with the thread it ran on.
class Probe : public Behaviour<Probe> {
public:
    // Static, so the record outlives the component: tests destroy and recreate the receiver. SetUp
    // has to clear it for the same reason.
    inline static std::vector<std::string> received;
    inline static std::vector<std::thread::id> threads;

    void ping() { note("ping"); }
    void pong() { note("pong"); }
    // Notes itself before throwing, so the record shows that the handler was entered.
    void fail() {
        note("fail");
        throw std::runtime_error("probe failed");
    }
    void postAgain() {
        note("postAgain");
        HostMessages::get().post("Probe", "ping");
    }

private:
    // Both lists grow together, so entry i of each belongs to the same call. There is no lock:
    // this relies on handlers running on one thread, which the many-threads test checks.
    static void note(const char* what) {
        received.push_back(what);
        threads.push_back(std::this_thread::get_id());
    }
};

class HostMessagesTest : public testing::Test {
protected:
    Ref<SceneObject> receiver;

    // Can be called again within a test: it empties the record, sets the routes anew and creates
    // another receiver.
    void SetUp() override {
        Probe::received.clear();
        Probe::threads.clear();
        HostMessages::get().setReceiver("Probe",
                                        {hostRoute("ping", &Probe::ping), hostRoute("pong", &Probe::pong),
                                         hostRoute("fail", &Probe::fail), hostRoute("postAgain", &Probe::postAgain)});
        receiver = World::get().create("Probe");
        receiver->addComponent<Probe>();
    }

    // Drops the result of post, which tells whether the queue took the message; a test that needs
    // it calls HostMessages directly.
    static void post(const char* target, const char* method) { HostMessages::get().post(target, method); }
};

TEST_F(HostMessagesTest, KnownMessagesRunInPostedOrderAtTheStartOfTheNextFrame) {
    post("Probe", "pong");
    post("Probe", "ping");
    EXPECT_TRUE(Probe::received.empty());
    test::runFrames(1);
    EXPECT_EQ(Probe::received, (std::vector<std::string>{"pong", "ping"}));
    EXPECT_EQ(HostMessages::get().queued(), 0u);
}

TEST_F(HostMessagesTest, WhatCannotBeDeliveredIsLoggedAndDropped) {
    struct Case {
        const char* name;
        const char* target;
        const char* method;
        // May be empty, which leaves the scene as SetUp built it; the loop tests for that, since
        // calling an empty std::function throws.
        std::function<void(Ref<SceneObject>& receiver)> prepare;
        const char* logged;
    };
    const std::vector<Case> cases = {
        {"an unknown message", "Probe", "Start", {}, "not a known message"},
        {"an unknown receiver", "Somebody", "ping", {}, "not a known message"},
        {"an inactive receiver", "Probe", "ping", [](Ref<SceneObject>& r) { r->setActive(false); },
         "no active scene object"},
        {"a receiver without the component", "Probe", "ping",
         [](Ref<SceneObject>& r) {
             // The replacement has the right name but no Probe, so the lookup by name succeeds and
             // delivery stops at the component. The old object must go at once, or two would share
             // the name.
             World::get().destroyImmediate(r);
             World::get().create("Probe");
         },
         "no component"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        ProcessState::reset();
        // The test framework has already called this once for the test; each case needs a new
        // receiver after the reset.
        SetUp();
        if (c.prepare) c.prepare(receiver);
        // Capturing starts after the preparation, so the single line counted below comes from the
        // post and its delivery.
        LogCapture log;
        post(c.target, c.method);
        test::runFrames(1);
        EXPECT_TRUE(Probe::received.empty());
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_NE(log.lines()[0].find(c.logged), std::string::npos) << log.lines()[0];
        EXPECT_NE(log.lines()[0].find(std::string(c.target) + "." + c.method), std::string::npos);
    }
}

TEST_F(HostMessagesTest, AFailingMessageEndsOnlyItself) {
    LogCapture log;
    post("Probe", "fail");
    post("Probe", "ping");
    test::runFrames(1);
    // Both run in the same frame: the exception is caught and logged per message, not around the
    // whole queue.
    EXPECT_EQ(Probe::received, (std::vector<std::string>{"fail", "ping"}));
    EXPECT_TRUE(log.contains("probe failed"));
}

TEST_F(HostMessagesTest, AMessagePostedWhileDeliveringWaitsForTheNextFrame) {
    post("Probe", "postAgain");
    test::runFrames(1);
    // If the inner post ran in the same frame, a handler that keeps posting could stop the frame
    // from ending.
    EXPECT_EQ(Probe::received, std::vector<std::string>{"postAgain"});
    test::runFrames(1);
    EXPECT_EQ(Probe::received, (std::vector<std::string>{"postAgain", "ping"}));
}

TEST_F(HostMessagesTest, MessagesFromManyThreadsAllRunOnTheFrameThread) {
    // 8 * 200 = 1600 messages stay below the queue's limit of 4096, so none may be lost. Odd i
    // sends "ping" and even i "pong", 800 of each.
    constexpr int kThreads = 8, kEach = 200;
    std::vector<std::thread> senders;
    for (int t = 0; t < kThreads; ++t)
        senders.emplace_back([] {
            for (int i = 0; i < kEach; ++i) post("Probe", i % 2 ? "ping" : "pong");
        });
    // After the joins all posts are complete, so one frame has to deliver the lot.
    for (auto& s : senders) s.join();
    test::runFrames(1);
    EXPECT_EQ(Probe::received.size(), size_t(kThreads * kEach));
    EXPECT_EQ(std::count(Probe::received.begin(), Probe::received.end(), "ping"), kThreads * kEach / 2);
    // Compares the noted ids with as many copies of this thread's id, which also covers the case
    // of a single stray call.
    EXPECT_EQ(std::vector<std::thread::id>(Probe::threads.size(), std::this_thread::get_id()), Probe::threads);
}

TEST_F(HostMessagesTest, NamesWithLineBreaksCannotForgeALogLine) {
    LogCapture log;
    post("Probe\nERROR: forged", "ping\r\nhost message Probe.ping");
    test::runFrames(1);
    ASSERT_EQ(log.lines().size(), 1u);
    // Each break is written as a backslash and a letter, so one message stays one line of the log.
    EXPECT_EQ(log.lines()[0],
              "host message Probe\\nERROR: forged.ping\\r\\nhost message Probe.ping: not a known message, dropped");
}

TEST_F(HostMessagesTest, ALongNameIsCutInTheLogWithItsLengthAndMatchesNoRoute) {
    // One byte over the limit. Route, object and component all exist under this name, so its
    // length alone keeps it from matching.
    std::string longName(HostMessages::kMaxNameBytes + 1, 'R');
    HostMessages::get().setReceiver(longName, {hostRoute("ping", &Probe::ping)});
    World::get().create(longName)->addComponent<Probe>();
    LogCapture log;
    // 16 << 20 is 16777216 bytes, the length the log states after the part it keeps.
    HostMessages::get().post("Probe", std::string(size_t(16) << 20, 'p'));
    HostMessages::get().post(longName, "ping");
    test::runFrames(1);
    EXPECT_TRUE(Probe::received.empty());
    ASSERT_EQ(log.lines().size(), 2u);
    EXPECT_EQ(log.lines()[0], "host message Probe." + std::string(Log::kMaxValueBytes, 'p') +
                                  "…(16777216 bytes): not a known message, dropped");
    EXPECT_NE(log.lines()[1].find("…(257 bytes).ping: not a known message"), std::string::npos) << log.lines()[1];
}

TEST_F(HostMessagesTest, AFullQueueDropsWhatIsPostedAndTheNextDeliveryCountsItInOneLine) {
    const size_t extra = 10;
    size_t taken = 0;
    // post yields true when the message was queued, so the sum counts the accepted ones: 4096 of
    // 4106.
    for (size_t i = 0; i < HostMessages::kMaxPending + extra; ++i) taken += HostMessages::get().post("Probe", "ping");
    EXPECT_EQ(taken, HostMessages::kMaxPending);
    EXPECT_EQ(HostMessages::get().queued(), HostMessages::kMaxPending);
    LogCapture log;
    test::runFrames(1);
    EXPECT_EQ(Probe::received.size(), HostMessages::kMaxPending);
    EXPECT_EQ(log.lines(), std::vector<std::string>{"host messages: 10 dropped, posted while 4096 were waiting"});
    // The delivery emptied the queue and reported the drops, so this message is accepted and the
    // frame adds no second line.
    post("Probe", "pong");
    test::runFrames(1);
    EXPECT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(Probe::received.back(), "pong");
}

TEST_F(HostMessagesTest, AResetEmptiesTheQueueAndKeepsTheReceivers) {
    post("Probe", "ping");
    ProcessState::reset();
    EXPECT_EQ(HostMessages::get().queued(), 0u);
    // The object is made anew but setReceiver is not called again: the routes from SetUp have to
    // survive the reset.
    World::get().create("Probe")->addComponent<Probe>();
    post("Probe", "pong");
    test::runFrames(1);
    EXPECT_EQ(Probe::received, std::vector<std::string>{"pong"});
}

}  // namespace
}  // namespace quiver
