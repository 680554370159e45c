/*
 * Drives a DesktopHost by class and method name and checks what it leaves on its overlay list,
 * which numbers it answers and what it queues as messages. Tests build a host from the options of
 * inLocale, call it, advance time with runFrames and compare the snapshot that shown takes. Most
 * hosts live on the stack; the page test installs its host in HostBridge, because there the frame
 * has to hand it the taps.
 */
#include "platform/host/desktop_host.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/process_state.h"
#include "platform/core/time.h"
#include "platform/engine/engine.h"
#include "platform/host/host_messages.h"
#include "support/recorder.h"

namespace quiver {
namespace {

constexpr const char* kHost = "com.game.common.KorvaMainActivity";
using Kind = DesktopHost::Overlay::Kind;

struct Shown {
    Kind kind;
    std::string text;
    bool operator==(const Shown&) const = default;
};

// Leaves out secondsLeft, so a comparison holds while an overlay's time runs down.
std::vector<Shown> shown(const DesktopHost& host) {
    std::vector<Shown> out;
    for (auto& o : host.overlays()) out.push_back({o.kind, o.text});
    return out;
}

// The quit handler does nothing here; a test that counts quits puts its own in its place.
DesktopHost::Options inLocale(const char* locale) {
    DesktopHost::Options o;
    o.locale = locale;
    o.quit = [] {};
    return o;
}

// Press and release are both sent before a frame runs, so the next frame finds a complete tap.
void tap() {
    Engine::get().input().fingerDown(1, {100, 100});
    Engine::get().input().fingerUp(1, {100, 100});
}

TEST(DesktopHostTest, ToastsShowForTwoSecondsOneAfterAnother) {
    DesktopHost host(inLocale("en"));
    host.callStatic(kHost, "androidToast", "first");
    host.callStatic(kHost, "androidToast", "second");
    // The second toast is held back: overlays() lists just the one that is showing.
    ASSERT_EQ(shown(host), (std::vector<Shown>{{Kind::Toast, "first"}}));
    EXPECT_FLOAT_EQ(host.overlays()[0].secondsLeft, DesktopHost::kToastSeconds);
    // Real time: a paused game does not hold a toast up.
    Time::setTimeScale(0);
    // 19 frames of 0.1 s make 1.9 s, just short of the limit. The twentieth ends the first toast,
    // and the second then gets its own full two seconds, used up by 20 more frames.
    test::runFrames(19, 0.1f);
    EXPECT_EQ(shown(host), (std::vector<Shown>{{Kind::Toast, "first"}}));
    test::runFrames(1, 0.1f);
    EXPECT_EQ(shown(host), (std::vector<Shown>{{Kind::Toast, "second"}}));
    test::runFrames(20, 0.1f);
    EXPECT_TRUE(host.overlays().empty());
}

TEST(DesktopHostTest, PagesOpenInTheLocaleLanguageAndATapClosesThem) {
    struct Case {
        const char* method;
        const char* locale;
        const char* title;
    };
    // A language without a page title of its own falls back to English, as fr_FR shows.
    for (auto c : {Case{"yszc", "zh_CN.UTF-8", "隐私政策"}, Case{"yszc", "en_GB", "Privacy policy"},
                   Case{"more", "zh", "更多游戏"}, Case{"more", "fr_FR", "More games"}}) {
        SCOPED_TRACE(std::string(c.method) + " in " + c.locale);
        // The loop packs several cases into one test, so state has to be reset here between them.
        ProcessState::reset();
        // Installed, so that the frame lets it read the taps.
        auto host = std::make_shared<DesktopHost>(inLocale(c.locale));
        HostBridge::install(host);
        // The page opens in the frame whose tap pressed the button; that tap must not close it.
        tap();
        test::runFrames(1);
        host->callStatic(kHost, c.method);
        // Several frames give a page that took the earlier tap for its own the time to close,
        // which the next assertion would catch.
        test::runFrames(3);
        ASSERT_TRUE(host->pageOpen());
        auto overlays = host->overlays();
        ASSERT_EQ(overlays.size(), 1u);
        EXPECT_EQ(overlays[0].kind, Kind::Page);
        // rfind from position 0 can match only at the start, so this tests a prefix; the page text
        // may go on after the title.
        EXPECT_EQ(overlays[0].text.rfind(c.title, 0), 0u) << overlays[0].text;
        EXPECT_TRUE(std::isinf(overlays[0].secondsLeft));
        tap();
        test::runFrames(2);
        EXPECT_FALSE(host->pageOpen());
    }
}

TEST(DesktopHostTest, AnswersLikeAPhoneHost) {
    int quits = 0;
    DesktopHost::Options options = inLocale("zh_TW");
    options.ggType = 6;
    options.quit = [&] { ++quits; };
    DesktopHost host(options);
    EXPECT_EQ(host.callActivityInt("getGGtype"), 6);
    EXPECT_EQ(host.callActivityInt("getLanguageType"), 1);
    host.callStatic(kHost, "exitGame");
    EXPECT_EQ(quits, 1);
    host.callStatic(kHost, "enterTarnelGameCenter");
    host.replyTo("more", {"onVideoShow", "onVideoClose"});
    host.callStatic(kHost, "more");
    // One message answers enterTarnelGameCenter and two are the replies set for "more". No frame
    // runs in between, so all three are still waiting.
    EXPECT_EQ(HostMessages::get().queued(), 3u);
}

TEST(DesktopHostTest, OnlyTheHostClassAndItsMethodsExist) {
    DesktopHost host(inLocale("en"));
    // The third and fourth calls name methods that exist but pass one argument too few or too
    // many: the argument is part of what is looked up.
    std::vector<std::function<void()>> calls = {
        [&] { host.callStatic("com.game.common.Other", "yszc"); },
        [&] { host.callStatic(kHost, "showVideo"); },
        [&] { host.callStatic(kHost, "androidToast"); },
        [&] { host.callStatic(kHost, "yszc", "extra"); },
        [&] { host.callActivityInt("getBattery"); },
    };
    for (size_t i = 0; i < calls.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_THROW(calls[i](), HostError);
    }
    // A refused call must fail before it has an effect; "yszc" with an extra argument opens no
    // page.
    EXPECT_TRUE(host.overlays().empty());
}

TEST(DesktopHostTest, LanguageCodesFollowTheLocale) {
    struct Case {
        const char* locale;
        int code;
    };
    // Case is ignored, and region, encoding and modifier do not change the result. A language
    // without a code of its own, such as pt_BR, gets 0 just as English does.
    for (auto c : {Case{"zh_CN.UTF-8", 1}, Case{"zh", 1}, Case{"ZH-hk", 1}, Case{"en_US.UTF-8", 0}, Case{"C", 0},
                   Case{"POSIX", 0}, Case{"ja_JP", 2}, Case{"ko", 3}, Case{"ru_RU", 8}, Case{"de_DE@euro", 9},
                   Case{"fr_CA", 10}, Case{"es_ES", 13}, Case{"pt_BR", 0}, Case{"", 0}}) {
        SCOPED_TRACE(c.locale);
        EXPECT_EQ(DesktopHost::languageCode(c.locale), c.code);
    }
}

}  // namespace
}  // namespace quiver
