/*
 * Collects raw touch events, stamped with the engine's frame count, between start() and stop().
 */
#include "replay/play_recorder.h"

#include <algorithm>

#include "platform/core/scene_list.h"
#include "platform/core/settings.h"
#include "platform/engine/engine.h"

namespace quiver {

void PlayRecorder::start() {
    int last = SceneList::get().count() - 1;
    replay_ = Replay{};
    replay_.level = std::max(1, std::min(Settings::get().getInt("level", 1), last));
    // The observer holds this recorder's address, so the recorder must neither move nor be
    // destroyed before stop() removes it.
    Engine::get().input().setObserver([this](TouchInput::RawEvent e) {
        ReplayEvent event{long(Engine::get().time().frameCount), ReplayEvent::Kind(int(e.kind)), e.rawId, e.position};
        replay_.events.push_back(event);
    });
}

Replay PlayRecorder::stop(long frames) {
    Engine::get().input().setObserver(nullptr);
    replay_.frames = std::max(1L, frames);
    return replay_;
}

}  // namespace quiver
