// The game in the browser. The page (web/index.html) loads it; by the time
// main() runs, content/ is unpacked at /content and the player's data folder
// has been read back from IndexedDB (web_storage.h). main() starts the game
// as the desktop does (startup.h: components, content, settings, the desktop
// host with the browser's language and its overlays, the first scene), with
// the browser's own port, storage and sound, and hands the frames to the
// browser.
//
// The page's query string carries a few of the desktop options, each
// "?name=value" as "--name value": lang, region, host-type, seed and scene;
// and the browser's own: fixed-step, a fixed frame step in seconds instead of
// the measured one, and pixel-ratio, a fixed cap on the backbuffer's pixels per
// CSS pixel instead of the one the frame budget sets.
//
// quiver_state() is the page's view of the run for tests and tools: one JSON
// object with the frame count, the scene, the swarm (and whether it passed the
// finish line), the runner, the spread control, the labels, the panels, the
// settings, the buttons a tap can reach and the host's overlays, in CSS pixels
// of the canvas; whether the game is paused (the page hidden) and the pixel
// ratio it draws at. quiver_frame_times() gives the last frames' times.

#include <emscripten.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "options.h"
#include "platform/audio/audio_device.h"
#include "platform/backend/web/web_audio_device.h"
#include "platform/backend/web/web_port.h"
#include "platform/backend/web/web_storage.h"
#include "platform/backend/web/web_vibrator.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/engine/engine.h"
#include "platform/render/overlays.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_layout.h"
#include "platform/ui/screen.h"
#include "presentation/canvas_manager.h"
#include "replay/run_report.h"
#include "run/adder.h"
#include "run/follow_arrows.h"
#include "run/player_arrow.h"
#include "run/scaler.h"
#include "startup.h"

using namespace quiver;

namespace {

constexpr const char* kContentDir = "/content";

// Lives until the page closes: the browser calls into it between main()'s return and then.
std::unique_ptr<WebPort> port;

struct PageOptions {
    app::Options game;
    float fixedStep = 0;       // --fixed-step SECONDS, the browser's own option
    double pixelRatioCap = 0;  // --pixel-ratio N, likewise
};

PageOptions pageOptions(int argc, char** argv) {
    PageOptions page;
    std::vector<std::string> args;
    try {
        for (int i = 1; i < argc; ++i) {
            std::string name = argv[i];
            if ((name != "--fixed-step" && name != "--pixel-ratio") || i + 1 >= argc) {
                args.push_back(argv[i]);
                continue;
            }
            if (name == "--pixel-ratio") {
                page.pixelRatioCap = std::stod(argv[++i]);
                if (!(page.pixelRatioCap >= 0.25 && page.pixelRatioCap <= 8))
                    throw std::invalid_argument("--pixel-ratio needs a ratio from 0.25 to 8");
                continue;
            }
            page.fixedStep = std::stof(argv[++i]);
            if (!(page.fixedStep > 0 && page.fixedStep <= WebPort::kMaxStep))
                throw std::invalid_argument("--fixed-step needs seconds above 0 and at most 0.1");
        }
        page.game = app::parseOptions(args);
    } catch (const std::exception& e) {
        Log::error(std::string("web: the page's options are ignored: ") + e.what());
        return {};
    }
    return page;
}

app::PortStart browserStart() {
    app::PortStart start;
    start.content = kContentDir;
    start.dataDir = WebStorage::kDataDir;
    start.locale = WebPort::browserLanguage();
    // A page cannot close its tab: the game stops and its last frame stays.
    start.quit = [] {
        Log::write("web: exitGame, the game stops");
        if (port) port->requestQuit();
    };
    return start;
}

// Screen pixels (origin bottom left) to CSS pixels of the canvas (origin top left).
nlohmann::json cssRect(const Rect& r) {
    double k = port ? port->pixelRatio() : 1.0;
    double screenHeight = Screen::size().y;
    return {{"x", r.x / k}, {"y", (screenHeight - r.yMax()) / k}, {"width", r.width / k}, {"height", r.height / k}};
}

nlohmann::json tappableButtons() {
    nlohmann::json buttons = nlohmann::json::array();
    for (const Ref<Component>& c : World::get().componentsInOrder()) {
        auto* button = dynamic_cast<Button*>(c.get());
        if (!button || !button->isActiveAndEnabled() || !button->interactable) continue;
        nlohmann::json b = cssRect(RectLayout::screenRectOf(button->sceneObject()));
        b["name"] = button->sceneObject().name;
        buttons.push_back(b);
    }
    return buttons;
}

// What the host draws over the game now (its toasts and pages), in drawing order.
nlohmann::json overlays() {
    nlohmann::json items = nlohmann::json::array();
    for (const OverlayItem& item : Overlays::items()) {
        nlohmann::json o = cssRect(item.rect);
        o["text"] = item.text;
        items.push_back(o);
    }
    return items;
}

nlohmann::json spreadControl() {
    for (const Ref<Component>& c : World::get().componentsInOrder()) {
        auto* scaler = dynamic_cast<Scaler*>(c.get());
        if (scaler && scaler->isActiveAndEnabled())
            return {{"x", scaler->pos.x}, {"z", scaler->transform().position().z}, {"advancing", scaler->afterFinish}};
    }
    return nullptr;
}

std::string countLabel() {
    for (const Ref<Component>& c : World::get().componentsInOrder()) {
        auto* follow = dynamic_cast<FollowArrows*>(c.get());
        if (follow && follow->isActiveAndEnabled() && follow->arrowCountText) return follow->arrowCountText->text;
    }
    return "";
}

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE const char* quiver_state() {
    static std::string text;
    auto frames = long(Engine::get().time().frameCount);
    nlohmann::json state = nlohmann::json::parse(reportNow(frames).json());
    auto runner = PlayerArrow::instance.get();
    state["runner"] = runner ? nlohmann::json{{"x", runner->transform().position().x},
                                              {"z", runner->transform().position().z},
                                              {"moving", runner->once}}
                             : nlohmann::json(nullptr);
    auto adder = Adder::instance.get();
    state["finished"] = adder && adder->isStopped;
    state["spread"] = spreadControl();
    state["countLabel"] = countLabel();
    auto canvas = CanvasManager::instance.get();
    state["levelLabel"] = canvas && canvas->levelNumberText ? canvas->levelNumberText->text : "";
    state["buttons"] = tappableButtons();
    state["overlays"] = overlays();
    state["screen"] = {{"width", Screen::size().x},
                       {"height", Screen::size().y},
                       {"pixelRatio", port ? port->pixelRatio() : 1.0}};
    state["persistent"] = WebStorage::persistent();
    state["paused"] = port && port->paused();
    state["drawing"] = {{"devicePixelRatio", port ? port->devicePixelRatio() : 1.0},
                        {"pixelRatio", port ? port->pixelRatio() : 1.0},
                        {"cap", port && port->pixelRatioCap() > 0 ? nlohmann::json(port->pixelRatioCap()) : nullptr}};
    text = state.dump();
    return text.c_str();
}

extern "C" EMSCRIPTEN_KEEPALIVE const char* quiver_frame_times() {
    static std::string text;
    text = port ? port->frameTimesJson() : "null";
    return text.c_str();
}

int main(int argc, char** argv) {
    Log::toStdout();
    PageOptions page = pageOptions(argc, argv);
    const app::Options& options = page.game;
    app::startGame(options, browserStart());
    WebStorage::persistSettings();
    try {
        WebPortOptions web;
        web.fixedStep = page.fixedStep;
        web.pixelRatioCap = page.pixelRatioCap;
        port = std::make_unique<WebPort>(web);
    } catch (const WebPortError& e) {
        Log::error(std::string("web: ") + e.what());
        emscripten_force_exit(1);
    }
    AudioDevice::install(WebAudioDevice::open());
    Vibrator::install(std::make_unique<WebVibrator>());
    if (auto failed = app::loadFirstScene(options)) emscripten_force_exit(*failed);
    runBrowserMainLoop(*port);
    return 0;
}
