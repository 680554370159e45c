/*
 * Gathers frame intervals into windows and, when a full window's median is over budget, proposes a
 * lower pixel ratio from a short ladder of rungs.
 */
#include "platform/render/frame_pacing.h"

#include <algorithm>
#include <cmath>

namespace quiver {

double FramePacer::lowerRatio(double ratio) { return ratio > 1.5 ? 1.5 : ratio > 1.0 ? 1.0 : kLowestRatio; }

double FramePacer::cappedRatio(double ratio, double medianMs) {
    // Cost is taken to grow with the ratio squared. A median of three budgets gives a least cost
    // of two, so ratio 2 affords about 1.41 and the cap passes 1.5 to land on 1.
    double leastCostMs = std::max(medianMs - kBudgetMs, kBudgetMs);
    double affordable = ratio * std::sqrt(kBudgetMs / leastCostMs);
    double cap = lowerRatio(ratio);
    while (cap > affordable && cap > kLowestRatio) cap = lowerRatio(cap);
    return cap;
}

void FramePacer::restart() {
    window_.clear();
    windowMs_ = 0;
    settling_ = kSettleFrames;
}

std::optional<double> FramePacer::frame(double intervalMs, double ratio) {
    if (settling_ > 0) {
        --settling_;
        return std::nullopt;
    }
    window_.push_back(intervalMs);
    windowMs_ += intervalMs;
    if (windowMs_ < kWindowMs || window_.size() < size_t(kMinWindowFrames)) return std::nullopt;
    auto middle = window_.begin() + long(window_.size() / 2);
    // This reorders the window, which is harmless as it is cleared next.
    std::nth_element(window_.begin(), middle, window_.end());
    lastMedianMs_ = *middle;
    window_.clear();
    windowMs_ = 0;
    if (lastMedianMs_ <= kBudgetMs * kJitter) return std::nullopt;
    // A drawn ratio is rounded to whole pixels: one within a hundredth of its rung is on it.
    double cap = cappedRatio(ratio, lastMedianMs_);
    if (cap >= ratio - 0.01) return std::nullopt;
    return cap;
}

}  // namespace quiver
