#include "platform/host/jni/jni_host.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game_components.h"
#include "host/ad_manager.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/host/host_messages.h"
#include "platform/host/jni/test_jvm.h"
#include "platform/host/utf16.h"
#include "support/recorder.h"

namespace quiver {
namespace {

constexpr const char* kHost = "com.game.common.KorvaMainActivity";
// The same class in the slash form that FindClass expects.
constexpr const char* kHostPath = "com/game/common/KorvaMainActivity";

// Reaches the stand-in's test hooks directly, past the bridge under test.
class StandIn {
public:
    // A JNIEnv belongs to one thread, so a StandIn has to be used on the thread that built it. The
    // class is a local reference, which the destructor gives back.
    StandIn() : env_(test::testEnv()), type_(env_->FindClass(kHostPath)) {}
    ~StandIn() { env_->DeleteLocalRef(type_); }

    // Taking also empties the Java list, so the next call returns just what was recorded since.
    std::vector<std::string> takeCalls() { return strings("takeCalls"); }
    std::vector<std::string> takeThreads() { return strings("takeThreads"); }

    void setInt(const char* field, int value) {
        env_->SetStaticIntField(type_, env_->GetStaticFieldID(type_, field, "I"), value);
    }

    void sendFromThreads(int threads, int each, const char* target, const char* method) {
        // The signature reads: two ints and two strings in, nothing out. If it does not match the
        // Java method, the lookup returns null and leaves an exception pending.
        jmethodID id = env_->GetStaticMethodID(type_, "sendFromThreads", "(IILjava/lang/String;Ljava/lang/String;)V");
        jstring t = env_->NewStringUTF(target);
        jstring m = env_->NewStringUTF(method);
        env_->CallStaticVoidMethod(type_, id, threads, each, t, m);
        // An exception fails the test and is then cleared, because most JNI functions must not be
        // called while one is pending.
        EXPECT_FALSE(env_->ExceptionCheck());
        env_->ExceptionClear();
        env_->DeleteLocalRef(t);
        env_->DeleteLocalRef(m);
    }

private:
    // Calls a static Java method without arguments that returns String[] and converts the elements
    // to UTF-8.
    std::vector<std::string> strings(const char* method) {
        jmethodID id = env_->GetStaticMethodID(type_, method, "()[Ljava/lang/String;");
        auto array = static_cast<jobjectArray>(env_->CallStaticObjectMethod(type_, id));
        std::vector<std::string> out;
        if (env_->ExceptionCheck()) {
            env_->ExceptionDescribe();
            ADD_FAILURE() << method << " threw";
            return out;
        }
        for (jsize i = 0; i < env_->GetArrayLength(array); ++i) {
            auto s = static_cast<jstring>(env_->GetObjectArrayElement(array, i));
            // Reads UTF-16 units, since JNI's own UTF-8 form encodes an emoji as two surrogates of
            // three bytes each. The units need not end in a zero, so the length is passed along.
            const jchar* chars = env_->GetStringChars(s, nullptr);
            out.push_back(Utf16::toUtf8(
                std::u16string(reinterpret_cast<const char16_t*>(chars), size_t(env_->GetStringLength(s)))));
            // The characters are released while the string reference is still valid. References
            // are freed per element, because no return to Java does it here.
            env_->ReleaseStringChars(s, chars);
            env_->DeleteLocalRef(s);
        }
        env_->DeleteLocalRef(array);
        return out;
    }

    JNIEnv* env_;
    jclass type_;
};

class JniHostTest : public testing::Test {
protected:
    void SetUp() override {
        host = std::make_shared<JniHost>(test::testJvm(), JniHost::Config{kHost, "currentActivity", kHost});
        host->registerMessageSender(kHost, "sendMessage");
        HostBridge::install(host);
        // Discards what an earlier test left in the Java lists.
        standIn.takeCalls();
        standIn.takeThreads();
    }

    // The bridge's object with its logo image, loaded and through its first frame.
    Ref<ADManager> loadBridge() {
        registerGameComponents();
        Ref<ADManager> bridge;
        {
            // The scope closes before the frame runs, and by then the child image, the component
            // and its Locale_area are all in place.
            World::Batch batch;
            auto object = World::get().create("ADManager");
            World::get().create("Image", World::get().create("Canvas", object));
            bridge = object->addComponent<ADManager>();
            bridge->Locale_area = ADManager::gnhw::CN;
        }
        test::runFrames(1);
        // Calls made to the host during loading are dropped, so a test sees just its own.
        standIn.takeCalls();
        standIn.takeThreads();
        return bridge;
    }

    std::shared_ptr<JniHost> host;
    StandIn standIn;
};

TEST_F(JniHostTest, CallsReachTheHostInOrderWithTheirAnswers) {
    standIn.setInt("ggType", 7);
    standIn.setInt("languageType", 1);
    host->callStatic(kHost, "androidToast", "hello");
    host->callStatic(kHost, "yszc");
    host->callStatic(kHost, "more");
    host->callStatic(kHost, "exitGame");
    EXPECT_EQ(host->callActivityInt("getGGtype"), 7);
    EXPECT_EQ(host->callActivityInt("getLanguageType"), 1);
    // The [5] is the length of "hello"; calls without an argument show empty brackets.
    EXPECT_EQ(standIn.takeCalls(), (std::vector<std::string>{"androidToast(hello)[5]", "yszc()", "more()", "exitGame()",
                                                             "getGGtype()", "getLanguageType()"}));
}

TEST_F(JniHostTest, ToastTextArrivesIntact) {
    // [n] is the code-point count Java sees: an emoji is one code point, two UTF-16 units.
    for (auto [text, codePoints] : {std::pair<std::string, int>{"成功获得奖励", 6},
                                    {"观看完整视频可获得奖励 🎯", 13},
                                    {"Reward for success", 18},
                                    {"", 0}}) {
        host->callStatic(kHost, "androidToast", text);
        EXPECT_EQ(standIn.takeCalls(),
                  std::vector<std::string>{"androidToast(" + text + ")[" + std::to_string(codePoints) + "]"});
    }
}

TEST_F(JniHostTest, EachFailureIsAHostErrorAndTheNextCallWorks) {
    struct Case {
        const char* name;
        std::function<void()> call;
        const char* reason;
    };
    const std::vector<Case> cases = {
        {"missing class", [&] { host->callStatic("com.game.common.Missing", "yszc"); }, "NoClassDefFoundError"},
        {"missing method", [&] { host->callStatic(kHost, "nope"); }, "NoSuchMethodError"},
        {"method with another signature", [&] { host->callStatic(kHost, "yszc", "x"); }, "NoSuchMethodError"},
        {"missing int method", [&] { host->callActivityInt("getNothing"); }, "NoSuchMethodError"},
        {"throwing method",
         [&] {
             host->callStatic(kHost, "failNextCall", "boom");
             host->callStatic(kHost, "more");
         },
         "IllegalStateException: boom"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            c.call();
            ADD_FAILURE() << "no HostError";
        } catch (const HostError& e) {
            EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos) << e.what();
        }
        // Whatever the failed case recorded is thrown away. A Java exception left pending by the
        // bridge would spoil the plain call that follows.
        standIn.takeCalls();
        host->callStatic(kHost, "yszc");
        EXPECT_EQ(standIn.takeCalls(), std::vector<std::string>{"yszc()"});
    }
}

TEST_F(JniHostTest, MessagesFromManyJavaThreadsAreDeliveredOnTheMainThread) {
    loadBridge();
    host->callStatic(kHost, "yszc");
    // Learns the name Java gives to this thread, for the comparison at the end.
    std::string mainThread = standIn.takeThreads().at(0);
    standIn.takeCalls();

    constexpr int kThreads = 4, kEach = 25;
    standIn.sendFromThreads(kThreads, kEach, "ADManager", "onVideoShow");
    standIn.sendFromThreads(1, 1, "ADManager", "notAMessage");
    // 4 * 25 messages plus the unknown one make 101, all waiting because no frame has run. The
    // unknown name is queued too and is turned down at delivery.
    EXPECT_EQ(HostMessages::get().queued(), size_t(kThreads * kEach + 1));

    LogCapture log;
    test::runFrames(1);
    EXPECT_EQ(log.count("==onVideoShow=="), kThreads * kEach);
    EXPECT_TRUE(log.contains("notAMessage"));
    auto calls = standIn.takeCalls();
    // Each onVideoShow makes one toast and the unknown message none, so there are exactly 100.
    EXPECT_EQ(calls, std::vector<std::string>(kThreads * kEach, "androidToast(观看完整视频可获得奖励)[11]"));
    // The messages came from other Java threads, yet the toasts they cause go out from the main
    // thread.
    EXPECT_EQ(standIn.takeThreads(), std::vector<std::string>(kThreads * kEach, mainThread));
}

TEST_F(JniHostTest, TheGameCentreAnswerRunsTheStoredCallbackAtTheNextFrame) {
    auto bridge = loadBridge();
    int runs = 0;
    bridge->enterTarnelGameCenter(Callback::closure([&] { ++runs; }));
    // Java is called at once, but the callback waits for the frame, so runs is still 0 after this.
    EXPECT_EQ(standIn.takeCalls(), std::vector<std::string>{"enterTarnelGameCenter()"});
    EXPECT_EQ(runs, 0);
    test::runFrames(1);
    EXPECT_EQ(runs, 1);
}

}  // namespace
}  // namespace quiver
