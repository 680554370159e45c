/*
 * Fills in a result panel as it is enabled: count, reason, objects to hide, then the effect. The
 * reason is settled once there, while everyFrame keeps refreshing the count.
 */
#include "presentation/result_panel.h"

#include <string>

#include "run/adder.h"

namespace quiver {

namespace {

// The swarm's arrows now; 0 without a swarm owner loaded.
int arrowsNow() {
    auto* adder = Adder::instance.get().get();
    return adder ? int(adder->arrows.size()) : 0;
}

}  // namespace

void ResultPanel::onEnable() {
    showArrowsLeft();
    showReason();
    for (auto& hidden : hides)
        if (hidden) hidden->setActive(false);
    if (celebration) celebration->play();
}

void ResultPanel::everyFrame() { showArrowsLeft(); }

ResultPanel::FailReason ResultPanel::failReasonFor(int arrowsLeft) {
    // One arrow already counts as run out: 1 gives RanOut, 2 gives EnemyStanding.
    return arrowsLeft <= 1 ? FailReason::RanOut : FailReason::EnemyStanding;
}

void ResultPanel::showArrowsLeft() {
    if (arrowsLeft) arrowsLeft->text = std::to_string(arrowsNow());
}

void ResultPanel::showReason() {
    // The win panel sets neither reason and stops here.
    if (!ranOut && !enemyStanding) return;
    bool hasRunOut = failReasonFor(arrowsNow()) == FailReason::RanOut;
    if (ranOut) ranOut->setActive(hasRunOut);
    if (enemyStanding) enemyStanding->setActive(!hasRunOut);
}

}  // namespace quiver
