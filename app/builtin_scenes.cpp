#include "builtin_scenes.h"

#include "platform/core/log.h"
#include "platform/core/scene_list.h"
#include "platform/core/time.h"
#include "platform/core/world.h"

namespace quiver::app {

namespace {

// Reports once a second of game time, so a headless run shows the frame advancing.
class StartupHeartbeat : public Behaviour<StartupHeartbeat> {
public:
    void onLoad() override { Log::write("start-up scene loaded"); }
    void onFirstFrame() override { Log::write("start-up scene: first frame"); }
    void everyFrame() override {
        int second = int(Time::time());
        if (second > lastSecond_) {
            lastSecond_ = second;
            Log::write("start-up scene: " + std::to_string(second) + " s");
        }
    }

private:
    int lastSecond_ = 0;
};

}  // namespace

std::vector<SceneEntry> builtinScenes() {
    return {{"Startup", [] { World::get().create("Startup").get()->addComponent<StartupHeartbeat>(); }}};
}

}  // namespace quiver::app
