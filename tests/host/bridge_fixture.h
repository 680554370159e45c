#pragma once
// The bridge's object as a scene carries it ("ADManager" with its logo image
// at Canvas/Image), on the scripted host, loaded and (by default) through its
// first frame.

#include <functional>

#include "game_components.h"
#include "host/ad_manager.h"
#include "platform/core/world.h"
#include "platform/host/scripted_host.h"
#include "support/recorder.h"

namespace quiver::test {

struct BridgeFixture {
    ScriptedHost& host = ScriptedHost::install();
    Ref<SceneObject> object;
    Ref<SceneObject> logo;
    Ref<ADManager> bridge;

    // `prepare` sets fields as a scene file would, before the bridge loads.
    explicit BridgeFixture(ADManager::gnhw region, int hostType = 1, bool runFirstFrame = true,
                           const std::function<void(ADManager&)>& prepare = {}) {
        registerGameComponents();
        host.answer("getGGtype", hostType);
        {
            World::Batch batch;
            object = World::get().create("ADManager");
            logo = World::get().create("Image", World::get().create("Canvas", object));
            bridge = object->addComponent<ADManager>();
            bridge->Locale_area = region;
            if (prepare) prepare(*bridge);
        }
        if (runFirstFrame) runFrames(1);
    }
};

}  // namespace quiver::test
