// libFuzzer target: host messages as a host sends them (names in UTF-16, from
// any thread, at any moment: while a video is asked for, the receiver
// inactive or gone) are delivered on the main thread or dropped with a line,
// never a crash. Every message the queue took with a name the game does not
// know gives exactly one "dropped" line, every line is one line, and the
// queue is empty after a frame.

#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "game_components.h"
#include "host/ad_manager.h"
#include "platform/core/log.h"
#include "platform/core/process_state.h"
#include "platform/core/world.h"
#include "platform/engine/engine.h"
#include "platform/host/host_messages.h"
#include "platform/host/scripted_host.h"
#include "platform/host/utf16.h"

namespace {

using namespace quiver;

void check(bool holds, const char* what) {
    if (holds) return;
    std::fprintf(stderr, "host_messages_fuzz: %s\n", what);
    std::abort();
}

const char* const kKnown[] = {"onVideoComplete",
                              "onVideoFailed",
                              "onVideoClose",
                              "onVideoShow",
                              "enterTarnelGameCenterSucccess",
                              "korvaExitGame"};

bool known(const std::string& target, const std::string& method) {
    if (target != "ADManager") return false;
    for (auto* name : kKnown)
        if (method == name) return true;
    return false;
}

// A name as the JNI bridge receives it: UTF-16 code units, any of them.
std::string hostName(FuzzedDataProvider& in) {
    std::u16string units;
    size_t n = in.ConsumeIntegralInRange<size_t>(0, 24);
    for (size_t i = 0; i < n && in.remaining_bytes() > 0; ++i) units.push_back(in.ConsumeIntegral<char16_t>());
    return Utf16::toUtf8(units);
}

struct Bridge {
    Ref<SceneObject> object;
    Ref<ADManager> manager;
    Bridge() {
        World::Batch batch;
        object = World::get().create("ADManager");
        World::get().create("Image", World::get().create("Canvas", object));
        manager = object->addComponent<ADManager>();
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = [] {
        Log::addSink([](std::string_view) {});  // keep the fuzzer's output readable
        registerGameComponents();
        return true;
    }();
    (void)ready;
    ScriptedHost::install().answer("getGGtype", 1);
    LogCapture log;
    Bridge bridge;
    FuzzedDataProvider in(data, size);
    int unknown = 0;
    auto post = [&](std::string target, std::string method) {
        bool isKnown = known(target, method);
        if (HostMessages::get().post(std::move(target), std::move(method)) && !isKnown) ++unknown;
    };
    int frames = 0;
    while (in.remaining_bytes() > 0 && frames < 64) {
        switch (in.ConsumeIntegralInRange<int>(0, 7)) {
            case 0: post("ADManager", in.PickValueInArray(kKnown)); break;
            case 1: {
                std::string target = hostName(in);
                post(target, hostName(in));
                break;
            }
            case 2: {  // from the host's own thread
                std::string method = in.PickValueInArray(kKnown);
                std::thread([&] { post("ADManager", method); }).join();
                break;
            }
            case 3:
                if (bridge.manager) bridge.manager->showVideo(Callback::closure([] {}), Callback::closure([] {}));
                break;
            case 4:
                if (bridge.manager) bridge.manager->enterTarnelGameCenter(Callback::closure([] {}));
                break;
            case 5:
                if (bridge.object) bridge.object->setActive(in.ConsumeBool());
                break;
            case 6:
                if (bridge.object) World::get().destroy(bridge.object);
                break;
            default:
                Engine::get().frame(1.0f / 60.0f);
                ++frames;
                break;
        }
    }
    Engine::get().frame(1.0f / 60.0f);
    check(HostMessages::get().queued() == 0, "messages are still queued after a frame");
    int dropped = 0;
    for (auto& line : log.lines())
        if (line.rfind("host message ", 0) == 0 && line.find(": not a known message, dropped") != std::string::npos)
            ++dropped;
    check(dropped == unknown, "a message of an unknown name was not dropped with exactly one line");
    for (auto& line : log.lines()) check(line.find_first_of("\r\n") == std::string::npos, "a line holds a line break");
    ProcessState::reset();
    return 0;
}
