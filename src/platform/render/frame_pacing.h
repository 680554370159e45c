#pragma once
// The pixel ratio a drawing can afford: caps a page's backbuffer pixels per
// CSS pixel by the intervals between its frames.
//
// Frames are measured in windows of kWindowMs (90 frames at 60 a second; at
// least kMinWindowFrames, so a slow page takes no longer), starting kSettleFrames
// after restart() (a resize's own frame, or the first after a pause, is no
// measure of the new size). When a window's median interval exceeds the
// budget by more than a display's jitter, the cap steps down the ladder (1.5,
// 1, then 0.75: a phone's screen drawn a little soft rather than at half its
// frame rate) at least one rung, and further when the miss is far. Intervals
// come in whole display periods, so a median of n periods says only that a
// frame took more than n - 1 of them; a frame's drawing scales with its
// pixels, the ratio squared; the cap goes to the highest rung whose pixels
// that least cost affords.
//
// The caller keeps the cap: it never goes back up, so the drawing size does
// not swing back and forth.

#include <optional>
#include <vector>

namespace quiver {

class FramePacer {
public:
    static constexpr double kBudgetMs = 1000.0 / 60.0;
    static constexpr double kJitter = 1.05;  // a median within 5% of the budget meets it
    static constexpr double kWindowMs = 1500;
    static constexpr int kMinWindowFrames = 30;
    static constexpr int kSettleFrames = 10;
    static constexpr double kLowestRatio = 0.75;

    // The ladder's rung below `ratio`; kLowestRatio at the bottom.
    static double lowerRatio(double ratio);
    // The cap after a window whose median interval missed the budget at `ratio`.
    static double cappedRatio(double ratio, double medianMs);

    // Starts measuring afresh: the drawing size changed or the frames paused.
    void restart();
    // One frame's interval, drawn at `ratio`; a new cap when this frame ends a
    // window that missed the budget and a lower rung is left.
    std::optional<double> frame(double intervalMs, double ratio);
    // The median interval of the last window measured; 0 before the first.
    double lastMedianMs() const { return lastMedianMs_; }

private:
    std::vector<double> window_;
    double windowMs_ = 0;
    int settling_ = kSettleFrames;
    double lastMedianMs_ = 0;
};

}  // namespace quiver
