/*
 * Keeps the reset callbacks in one list and runs them from last registered to first; they stay
 * registered, so each later reset runs them again.
 */
#include "platform/core/process_state.h"

#include <vector>

namespace quiver {
namespace {
std::vector<std::function<void()>>& resets() {
    static std::vector<std::function<void()>> list;
    return list;
}
}  // namespace

void ProcessState::onReset(std::function<void()> reset) { resets().push_back(std::move(reset)); }

void ProcessState::reset() {
    auto& list = resets();
    for (auto it = list.rbegin(); it != list.rend(); ++it) (*it)();
}

}  // namespace quiver
