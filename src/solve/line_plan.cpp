/*
 * Times a line's decision points from the level map and turns choices into finger events. The
 * constructor does all the timing once, assuming a constant forward speed, and stores a starting
 * frame for each row and one more for the sweep. Building events then walks the choices in order,
 * handing the finger's position from each slide to the next, as a move matters by its distance
 * from the last.
 */
#include "solve/line_plan.h"

#include <algorithm>
#include <cmath>

namespace quiver::solve {

namespace {

constexpr float kForwardSpeed = 8;  // the runner's, and the spread control's advance
constexpr float kDegreesToRadians = 0.017453292f;
constexpr float kClearance = 0.3f;  // the swarm's volume keeps this far from a row while it changes lane
constexpr int kMostApproachFrames = 10;
constexpr float kSweepAfterFinish = 1.5f;  // the first swipe, this far past the finish line
constexpr float kSwipe = 60;               // pixels a frame, three frames a swipe
constexpr int kSwipeFrames = 3;
constexpr float kAdvanceDelay = 0.5f;  // the spread control advances this long after the first swipe
const Vec2 kFingerStart{540, 600};

// Indexed by the value of Sweep, so the order must match the enum.
const char* const kSweepNames[kSweeps] = {"none", "widen", "narrow", "narrow-then-widen", "widen-then-narrow"};

}  // namespace

const char* sweepName(int sweep) { return sweep >= 0 && sweep < kSweeps ? kSweepNames[sweep] : "?"; }

LinePlan::LinePlan(LevelMap map, float step) : map_(std::move(map)), step_(step) {
    // Far behind any start, so the first row's slide can begin on the frame after the finger goes
    // down.
    float previousBack = -1e9f;
    for (auto& row : map_.rows) {
        // The runner's z at which the swarm's tail clears the row before: a back of 20 with a tail
        // of -1 gives 21.3.
        long from = std::max(kDownFrame + 1, frameAtZ(previousBack - map_.swarmTail + kClearance));
        long until = frameAtZ(row.front - map_.swarmTip - kClearance);
        frames_.push_back(from);
        // A gap of 40 frames uses 10, a gap of 4 uses 4, and rows too close for any still get one
        // frame.
        approachFrames_.push_back(int(std::clamp<long>(until - from, 1, kMostApproachFrames)));
        previousBack = row.back;
    }
    long sweepFrame =
        std::max(frameAtZ(map_.finish + kSweepAfterFinish), frameAtZ(previousBack - map_.swarmTail + kClearance));
    // Keeps the sweep's events behind the last slide's, as the events must stay in frame order.
    if (!frames_.empty()) sweepFrame = std::max(sweepFrame, frames_.back() + approachFrames_.back() + 1);
    frames_.push_back(sweepFrame);
    // Where the swarm stands when the advance starts, and how long it then takes to the middle of the fight.
    float perFrame = kForwardSpeed * step_;
    float advanceFrom = map_.startZ + float(sweepFrame - kDownFrame) * perFrame + kAdvanceDelay * kForwardSpeed;
    float middle = (map_.fightFront + map_.fightBack) / 2;
    long delay = long(std::ceil(kAdvanceDelay / step_));
    // The runner's speed and the spread control's advance add up, hence twice the distance per
    // frame. If the middle is already behind, the second swipe comes as the delay ends.
    midFight_ = sweepFrame + delay + long(std::ceil(std::max(0.0f, middle - advanceFrom) / (2 * perFrame)));
    // Counted at the runner's own speed, as a line without a swipe gets no advance.
    fightOver_ = frameAtZ(map_.fightBack - map_.swarmTail + 1);
}

int LinePlan::choicesAt(int decision) const {
    return decision < int(map_.rows.size()) ? int(map_.rows[decision].lanes.size()) : kSweeps;
}

// Rounds up so the position has been reached by the frame returned, and a z behind the start
// counts as no distance. With a step of 0.125 a frame covers 1 unit, so 10 units ahead is frame 5
// + 1 + 10 = 16.
long LinePlan::frameAtZ(float z) const {
    float travelled = std::max(0.0f, z - map_.startZ);
    return kDownFrame + 1 + long(std::ceil(travelled / (kForwardSpeed * step_)));
}

// Events for the first choices stay the same when more are appended, which lets EngineRun swap in
// the longer list and keep its place in it.
std::vector<ReplayEvent> LinePlan::eventsOf(const std::vector<int>& choices) const {
    std::vector<ReplayEvent> events{{kDownFrame, ReplayEvent::Kind::Down, 0, kFingerStart}};
    float fingerX = kFingerStart.x;
    float runnerX = 0;
    for (size_t d = 0; d < choices.size(); ++d) {
        if (d < map_.rows.size()) approach(int(d), choices[d], fingerX, runnerX, events);
        else sweep(choices[d], fingerX, events);
    }
    return events;
}

Replay LinePlan::replayOf(int level, const std::vector<int>& choices, long frames) const {
    Replay replay;
    replay.level = level;
    replay.frames = frames;
    replay.step = step_;
    replay.events = eventsOf(choices);
    return replay;
}

// The runner moves dx × dragSpeed × 2 × π/180 × step a frame for a finger moving dx pixels.
void LinePlan::approach(int row, int lane, float& fingerX, float& runnerX, std::vector<ReplayEvent>& events) const {
    float target = map_.rows[row].lanes[lane];
    float unitsPerPixel = map_.dragSpeed * 2 * kDegreesToRadians * step_;
    int frames = approachFrames_[row];
    // At 0.01 units a pixel, going from x -1 to x 1 takes 200 pixels.
    float pixels = (target - runnerX) / unitsPerPixel;
    float start = fingerX;
    for (int k = 1; k <= frames; ++k) {
        // Computed from the start of the slide instead of summed, so rounding does not build up
        // over the frames.
        fingerX = start + pixels * float(k) / float(frames);
        events.push_back({frames_[row] + k - 1, ReplayEvent::Kind::Move, 0, {fingerX, kFingerStart.y}});
    }
    runnerX = target;
}

void LinePlan::sweep(int pattern, float& fingerX, std::vector<ReplayEvent>& events) const {
    long at = frames_.back();
    auto swipe = [&](long from, float pixels) {
        for (int k = 0; k < kSwipeFrames; ++k) {
            fingerX += pixels;
            events.push_back({from + k, ReplayEvent::Kind::Move, 0, {fingerX, kFingerStart.y}});
        }
    };
    switch (Sweep(pattern)) {
        case Sweep::None: break;
        case Sweep::Widen: swipe(at, -kSwipe); break;
        case Sweep::Narrow: swipe(at, kSwipe); break;
        case Sweep::NarrowThenWiden:
            swipe(at, kSwipe);
            swipe(midFight_, -kSwipe);
            break;
        case Sweep::WidenThenNarrow:
            swipe(at, -kSwipe);
            swipe(midFight_, kSwipe);
            break;
    }
    // With no swipe the finger lifts at the sweep's own frame; a single swipe at frame 100 moves
    // on 100 to 102 and lifts on 103.
    long up = std::max(at, events.back().frame + 1);
    events.push_back({up, ReplayEvent::Kind::Up, 0, {fingerX, kFingerStart.y}});
}

}  // namespace quiver::solve
