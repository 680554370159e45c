/*
 * Checks who fills the overlay list: without a source it stays as filled by hand, with one each
 * refresh lets the source write it anew, and a process state reset empties it and drops the
 * source.
 */
#include "platform/render/overlays.h"

#include <gtest/gtest.h>

#include "platform/core/process_state.h"

namespace quiver {
namespace {

TEST(OverlaysTest, ASourceRefillsTheListAtEachRefreshUntilAReset) {
    Overlays::items().push_back({});
    Overlays::refresh();
    EXPECT_EQ(Overlays::items().size(), 1u) << "without a source the list stands as it was filled";

    int toasts = 0;
    // Captures toasts by reference, so raising the count changes the next refresh without setting
    // the source again.
    Overlays::setSource([&](std::vector<OverlayItem>& items) {
        items.assign(size_t(toasts), OverlayItem{});
        if (!items.empty()) items.back().text = "toast " + std::to_string(toasts);
    });
    Overlays::refresh();
    EXPECT_TRUE(Overlays::items().empty());
    toasts = 2;
    Overlays::refresh();
    ASSERT_EQ(Overlays::items().size(), 2u);
    EXPECT_EQ(Overlays::items().back().text, "toast 2");

    ProcessState::reset();
    EXPECT_TRUE(Overlays::items().empty());
    Overlays::refresh();
    EXPECT_TRUE(Overlays::items().empty()) << "the source is forgotten";
}

}  // namespace
}  // namespace quiver
