#include "run/frame_final_fight.h"

#include <cmath>

#include "platform/core/scene_object.h"
#include "platform/core/time.h"
#include "platform/render/camera.h"
#include "platform/render/framing.h"
#include "platform/render/world_bounds.h"
#include "platform/ui/screen.h"
#include "run/adder.h"
#include "run/game_manager.h"

namespace quiver {
namespace {

constexpr float kLnHundred = 4.6051702f;  // 99% closed in `damping` seconds, as the rigs' own damping

void include(std::optional<WorldBox>& box, const std::optional<WorldBox>& bounds) {
    if (bounds) box = box ? box->including(*bounds) : *bounds;
}

void include(std::optional<WorldBox>& box, const Ref<SceneObject>& object) {
    SceneObject* o = object.get();
    if (!o || !o->activeInHierarchy()) return;
    include(box, hierarchyBounds(*o));
}

// Every arrow's box: from the ring layout where it can tell (one box for the whole swarm, whatever its size), else
// arrow by arrow.
void includeSwarm(std::optional<WorldBox>& box, const Adder& swarm) {
    if (auto laidOut = swarm.laidOutBounds()) return include(box, laidOut);
    for (auto& arrow : swarm.arrows) include(box, arrow);
}

// Every final enemy, standing or fallen, and, until the fight is decided, every arrow of the swarm.
std::optional<WorldBox> fightBounds() {
    std::optional<WorldBox> box;
    auto* record = GameManager::instance.get().get();
    if (record)
        for (auto& enemy : record->Finalenemies) include(box, enemy);
    if (record && record->isWon) return box;
    if (auto* swarm = Adder::instance.get().get()) includeSwarm(box, *swarm);
    return box;
}

}  // namespace

std::optional<Vec3> FrameFinalFight::framing() const {
    auto box = fightBounds();
    if (!box) return std::nullopt;
    Vec2 screen = Screen::size();
    ViewShape shape;
    if (Camera* main = Camera::main()) shape.fieldOfView = main->fieldOfView;
    shape.aspect = screen.x / screen.y;
    // The margin is a share of the height; across the screen it is the same width in pixels.
    float side = margin / shape.aspect;
    ScreenArea area{side, 1 - side, margin, 1 - hudBand - margin};
    return framingPosition(*box, transform().rotation(), shape, area);
}

void FrameFinalFight::postPipelineStage(VirtualCamera&, CameraStage stage, CameraState& state, float deltaTime) {
    if (stage != CameraStage::Body) return;
    auto wanted = framing();
    if (!wanted) {
        if (framed_) state.rawPosition = position_;  // over whatever the rig's own follow target says
        return;
    }
    uint64_t frame = FrameTime::current().frameCount;
    bool continuous = framed_ && frame == lastFrame_ + 1;
    lastFrame_ = frame;
    framed_ = true;
    float keep = continuous && damping > 0 ? std::exp(-kLnHundred * deltaTime / damping) : 0;
    position_ = *wanted + (position_ - *wanted) * keep;
    state.rawPosition = position_;
}

}  // namespace quiver
