/*
 * Each update() picks one live camera from the registered ones, runs the pipelines it needs, mixes
 * their states into the stored view and copies that to the output object. The steps share live_
 * and blend_, so the choice must come first and the output last. Cameras are held by Ref and can
 * vanish between steps, or while a pipeline runs, which is why they are looked up again and
 * tested.
 */
#include "platform/camera/camera_brain.h"

#include <algorithm>

#include "platform/core/process_state.h"
#include "platform/core/scene_object.h"

namespace quiver {
namespace {

// Absorbs the float sum of frame deltas, so a blend of d seconds ends in the
// update where d seconds have passed.
constexpr float kEndTolerance = 1e-4f;

// Flat at both ends, so a blend starts and stops without a jerk: 0.25 gives 0.156, 0.5 gives 0.5.
float easeInOut(float t) { return t * t * (3 - 2 * t); }

bool contains(const std::vector<Ref<VirtualCamera>>& list, const Ref<VirtualCamera>& camera) {
    return std::find(list.begin(), list.end(), camera) != list.end();
}

}  // namespace

CameraBrain& CameraBrain::get() { return processWide(&CameraBrain::clear); }

void CameraBrain::add(Ref<VirtualCamera> camera) {
    if (!contains(cameras_, camera)) cameras_.push_back(camera);
}

void CameraBrain::remove(Ref<VirtualCamera> camera) { std::erase(cameras_, camera); }

void CameraBrain::update(float deltaTime) {
    Ref<VirtualCamera> chosen = choose();
    if (chosen != live_) switchTo(chosen);
    else if (blend_) blend_->elapsed += deltaTime;

    computedThisUpdate_.clear();
    if (blend_) {
        if (blend_->from && !blend_->from->isLiveCandidate()) blend_->from = {};
        if (blend_->from) {
            compute(blend_->from, deltaTime);
            // Looked up again because the pipeline may have destroyed the camera; fromState then
            // keeps its last copy.
            if (auto* from = blend_->from.get()) blend_->fromState = from->state();
        }
    }
    if (live_) compute(live_, deltaTime);
    // Comes before the early return, so the record stays right through an update with nothing
    // live.
    computedLastUpdate_ = computedThisUpdate_;

    if (!live_) return;
    composeView();
    if (blend_ && blend_->elapsed + kEndTolerance >= blend_->duration) blend_.reset();
    writeOutput();
}

Ref<VirtualCamera> CameraBrain::choose() {
    // Dropping dead refs first is what lets the loop below use get() without a null test.
    std::erase_if(cameras_, [](const Ref<VirtualCamera>& c) { return !c; });
    Ref<VirtualCamera> best;
    for (auto& ref : cameras_) {
        VirtualCamera* c = ref.get();
        if (!c->isLiveCandidate()) continue;
        VirtualCamera* b = best.get();
        // With priorities 10, 10 and 5 and activation orders 3, 5 and 9, the second camera wins.
        bool wins = !b || c->priority > b->priority ||
                    (c->priority == b->priority && c->activationOrder() > b->activationOrder());
        if (wins) best = ref;
    }
    return best;
}

void CameraBrain::switchTo(Ref<VirtualCamera> next) {
    Ref<VirtualCamera> previous = live_;
    live_ = next;
    // With nothing live before (start-up, or the previous camera gone with
    // its scene) there is no view worth blending from.
    float duration = next && next->blendIn >= 0 ? next->blendIn : defaultBlend;
    if (!next || !previous || duration <= 0) {
        blend_.reset();
        return;
    }
    Blend blend;
    blend.duration = duration;
    if (blend_) {
        // The current view is already a mix, so it is stored as a plain state, and `from` stays
        // empty so that no pipeline overwrites it.
        blend.fromState.rawPosition = viewPosition_;
        blend.fromState.rawOrientation = viewOrientation_;
    } else {
        blend.from = previous;
        blend.fromState = previous->state();
    }
    blend_ = blend;
}

void CameraBrain::compute(const Ref<VirtualCamera>& camera, float deltaTime) {
    VirtualCamera* c = camera.get();
    // A pipeline runs at most once per update. The flag passed below tells the camera whether it
    // also ran in the previous one.
    if (!c || contains(computedThisUpdate_, camera)) return;
    computedThisUpdate_.push_back(camera);
    c->computeState(deltaTime, contains(computedLastUpdate_, camera));
}

void CameraBrain::composeView() {
    VirtualCamera* live = live_.get();
    if (!live) return;  // destroyed by its own extension: keep the last view
    const CameraState& to = live->state();
    hasView_ = true;
    if (!blend_) {
        viewPosition_ = to.finalPosition();
        viewOrientation_ = to.finalOrientation();
        return;
    }
    float t = blend_->duration > 0 ? std::clamp(blend_->elapsed / blend_->duration, 0.0f, 1.0f) : 1.0f;
    // Uses the same test as update(), so the blend's last view is exactly the live camera's: at
    // 1.99995 of 2 seconds t is already 1.
    if (blend_->elapsed + kEndTolerance >= blend_->duration) t = 1;
    float w = easeInOut(t);
    viewPosition_ = lerp(blend_->fromState.finalPosition(), to.finalPosition(), w);
    viewOrientation_ = slerp(blend_->fromState.finalOrientation(), to.finalOrientation(), w);
}

void CameraBrain::writeOutput() {
    SceneObject* out = output_.get();
    if (!out) return;
    out->transform().setPosition(viewPosition_);
    out->transform().setRotation(viewOrientation_);
}

// Puts each field back to its starting value; a field added to the class needs a line here too.
void CameraBrain::clear() {
    defaultBlend = kDefaultBlend;
    cameras_.clear();
    computedLastUpdate_.clear();
    computedThisUpdate_.clear();
    live_ = {};
    blend_.reset();
    output_ = {};
    hasView_ = false;
    viewPosition_ = {};
    viewOrientation_ = {};
    activations_ = 0;
}

}  // namespace quiver
