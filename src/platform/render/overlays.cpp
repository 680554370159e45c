/*
 * Keeps one process-wide list of overlay boxes and an optional source, which refresh lets rewrite
 * the list in place.
 */
#include "platform/render/overlays.h"

#include "platform/core/process_state.h"

namespace quiver {

namespace {

struct OverlayState {
    std::vector<OverlayItem> items;
    Overlays::Source source;
};

OverlayState& state() {
    static auto* s = [] {
        auto* created = new OverlayState();
        // Assigns over the object rather than replacing it, so the pointer held by state() stays
        // valid.
        ProcessState::onReset([created] { *created = OverlayState(); });
        return created;
    }();
    return *s;
}

}  // namespace

std::vector<OverlayItem>& Overlays::items() { return state().items; }

void Overlays::setSource(Source source) { state().source = std::move(source); }

void Overlays::refresh() {
    if (state().source) state().source(state().items);
}

}  // namespace quiver
