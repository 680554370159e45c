/*
 * Answers the game's host calls inside the process. A static call is first checked against one
 * class name and a fixed list of signatures, then changes the page, the toast queue or the
 * program's run, and posts the replies registered for its method. frame() retires finished toasts
 * and closes the page, while overlays() works out what is visible from the same state without
 * changing it. Toasts are timed by the unscaled clock, pages by the frame count.
 */
#include "platform/host/desktop_host.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <limits>

#include "platform/core/input.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/host/host_messages.h"

namespace quiver {

namespace {

std::string languageOf(const std::string& locale) {
    std::string language;
    for (char c : locale) {
        if (c == '_' || c == '-' || c == '.' || c == '@') break;
        // The cast matters for bytes above 127: where char is signed they would be negative, which
        // std::tolower does not accept.
        language += char(std::tolower(static_cast<unsigned char>(c)));
    }
    return language;
}

double now() { return FrameTime::current().unscaledTime; }

}  // namespace

DesktopHost::DesktopHost() : DesktopHost(Options()) {}

DesktopHost::DesktopHost(Options options) : options_(std::move(options)) {
    // Reads options_, since the parameter has already been moved from.
    locale_ = options_.locale.empty() ? systemLocale() : options_.locale;
    if (!options_.quit) options_.quit = [] { std::exit(0); };
    replies_["enterTarnelGameCenter"] = {"enterTarnelGameCenterSucccess"};
}

int DesktopHost::languageCode(const std::string& locale) {
    static const std::map<std::string, int> codes = {{"zh", 1}, {"en", 0}, {"ja", 2},  {"ko", 3},
                                                     {"ru", 8}, {"de", 9}, {"fr", 10}, {"es", 13}};
    auto it = codes.find(languageOf(locale));
    return it == codes.end() ? 0 : it->second;
}

std::string DesktopHost::systemLocale() {
    // A variable that is set but empty counts as unset, so an empty LC_ALL with LANG "ja_JP.UTF-8"
    // gives the latter.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (const char* value = std::getenv(name); value && *value) return value;
    return "en";
}

void DesktopHost::requireClass(const std::string& className, const std::string& signature) const {
    if (className != options_.hostClass) throw HostError("host class not found: " + className);
    // The parameter list is part of the match: androidToast without an argument asks for
    // "androidToast()" and fails.
    static const char* const known[] = {"androidToast(String)", "yszc()", "more()", "exitGame()",
                                        "enterTarnelGameCenter()"};
    if (std::find(std::begin(known), std::end(known), signature) == std::end(known))
        throw HostError("no static method " + signature + " in " + className);
}

void DesktopHost::callStatic(const std::string& className, const std::string& method) {
    // Checked before anything changes, so a rejected call leaves page, toasts and messages as they
    // were.
    requireClass(className, method + "()");
    if (method == "yszc")
        openPage("隐私政策\n本游戏只在这台电脑上保存你的进度。\n轻触关闭",
                 "Privacy policy\nThis game keeps only your progress, on this computer.\nTap to close");
    else if (method == "more") openPage("更多游戏\n敬请期待。\n轻触关闭", "More games\nComing soon.\nTap to close");
    sendReplies(method);
    if (method == "exitGame") {
        Log::write("host: exitGame, the program ends");
        // Last, because the default callback exits the process and does not return.
        options_.quit();
    }
}

void DesktopHost::callStatic(const std::string& className, const std::string& method, const std::string& argument) {
    requireClass(className, method + "(String)");
    double start = now();
    // Queues behind the last toast: calls at 10.0 and 10.5 start at 10.0 and 12.0, while one at
    // 15.0 starts at once, as the queue ended at 14.0.
    if (!toasts_.empty()) start = std::max(start, toasts_.back().startsAt + kToastSeconds);
    toasts_.push_back({argument, start});
    sendReplies(method);
}

int DesktopHost::callActivityInt(const std::string& method) {
    if (method == "getGGtype") return options_.ggType;
    if (method == "getLanguageType") return languageCode(locale_);
    throw HostError("no int method " + method + "() on the current activity");
}

void DesktopHost::replyTo(const std::string& method, std::vector<std::string> messages) {
    // Replaces the whole earlier list, including the constructor's game-centre answer; an empty
    // list silences the method.
    replies_[method] = std::move(messages);
}

void DesktopHost::sendReplies(const std::string& method) {
    auto it = replies_.find(method);
    if (it == replies_.end()) return;
    for (auto& message : it->second) HostMessages::get().post("ADManager", message);
}

void DesktopHost::openPage(const std::string& zh, const std::string& en) {
    page_ = Page{chinese() ? zh : en, FrameTime::current().frameCount};
}

// Runs before this frame samples input, so the touches seen here are the last
// frame's; only a touch that began in a frame after the page opened closes it,
// never the tap on the button that opened it.
void DesktopHost::frame() {
    dropFinishedToasts(now());
    if (!page_ || FrameTime::current().frameCount <= page_->openedInFrame) return;
    auto& input = TouchInput::current();
    for (int i = 0; i < input.touchCount(); ++i)
        if (input.touch(i).phase == TouchPhase::Began) {
            page_.reset();
            return;
        }
}

// Checking the front is enough, since start times never decrease along the queue and every toast
// lasts equally long.
void DesktopHost::dropFinishedToasts(double time) {
    while (!toasts_.empty() && time >= toasts_.front().startsAt + kToastSeconds) toasts_.pop_front();
}

std::vector<DesktopHost::Overlay> DesktopHost::overlays() const {
    std::vector<Overlay> out;
    if (page_) out.push_back({Overlay::Kind::Page, page_->text, std::numeric_limits<float>::infinity()});
    double t = now();
    for (auto& toast : toasts_) {
        double end = toast.startsAt + kToastSeconds;
        // The end is exclusive, so at exactly 12.0 a toast from 10.0 gives way to one starting at
        // 12.0, and the two never overlap.
        if (t >= toast.startsAt && t < end) {
            out.push_back({Overlay::Kind::Toast, toast.text, float(end - t)});
            break;
        }
    }
    return out;
}

}  // namespace quiver
