#pragma once
// The host of the desktop game, behaving like a phone's host activity.
//
//   "androidToast"           a toast over the game for kToastSeconds of real
//                            time; toasts wait their turn, one at a time
//   "yszc", "more"           an in-game page (privacy policy, more games) over
//                            the game until a tap that began after it opened
//   "exitGame"               ends the program (Options::quit)
//   "enterTarnelGameCenter"  answers with the message enterTarnelGameCenterSucccess
//   "getGGtype"              Options::ggType
//   "getLanguageType"        the locale's language code (languageCode())
//
// Only the class named Options::hostClass exists, and only with the methods
// above in their own signatures: anything else fails with HostError, as a
// missing class or method does on a phone. Host messages posted here (the
// game-centre answer, scripted replies) are delivered at the next frame.
//
// Overlays are a model for the renderer to draw on top of everything and for
// tests to inspect; time is the engine's unscaled time.

#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/host/host_bridge.h"

namespace quiver {

class DesktopHost : public HostBridge {
public:
    static constexpr float kToastSeconds = 2.0f;

    struct Options {
        std::string hostClass = "com.game.common.KorvaMainActivity";
        int ggType = 1;
        // A locale such as "zh_CN.UTF-8", "en-GB" or "zh"; empty: the system's (systemLocale()).
        std::string locale;
        // Ends the program; the default exits the process with status 0.
        std::function<void()> quit;
    };

    struct Overlay {
        enum class Kind { Toast, Page };
        Kind kind;
        std::string text;
        float secondsLeft;  // a page stays until tapped: infinity
    };

    DesktopHost();
    explicit DesktopHost(Options options);

    void callStatic(const std::string& className, const std::string& method) override;
    void callStatic(const std::string& className, const std::string& method, const std::string& argument) override;
    int callActivityInt(const std::string& method) override;
    void frame() override;

    // What covers the game now, bottom to top: the page, then the current toast.
    std::vector<Overlay> overlays() const;
    bool pageOpen() const { return page_.has_value(); }

    // After the host handles static method `method`, it sends these messages
    // to "ADManager", in order (a video request's onVideoShow, onVideoClose...).
    void replyTo(const std::string& method, std::vector<std::string> messages);

    // The host language code of a locale: zh 1, en 0, ja 2, ko 3, ru 8, de 9,
    // fr 10, es 13; any other language, and "C" or "POSIX", 0.
    static int languageCode(const std::string& locale);
    // LC_ALL, then LC_MESSAGES, then LANG; "en" when none is set.
    static std::string systemLocale();

private:
    struct Toast {
        std::string text;
        double startsAt;
    };
    struct Page {
        std::string text;
        unsigned long long openedInFrame;
    };
    void requireClass(const std::string& className, const std::string& signature) const;
    void sendReplies(const std::string& method);
    void openPage(const std::string& zh, const std::string& en);
    bool chinese() const { return languageCode(locale_) == 1; }
    void dropFinishedToasts(double now);

    Options options_;
    std::string locale_;
    std::deque<Toast> toasts_;
    std::optional<Page> page_;
    std::map<std::string, std::vector<std::string>> replies_;
};

}  // namespace quiver
