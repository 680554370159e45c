#include "platform/render/overlays.h"

#include "platform/core/process_state.h"

namespace quiver {

std::vector<OverlayItem>& Overlays::items() {
    static auto* items = [] {
        auto* list = new std::vector<OverlayItem>();
        ProcessState::onReset([list] { list->clear(); });
        return list;
    }();
    return *items;
}

}  // namespace quiver
