#pragma once
// The swarm owner: the ordered list of arrows, how it grows, shrinks and is
// laid out in rings around the runner, and the gate lock. Index 0 is the
// first arrow: cameras and the count label follow it, and shrinking gates
// and plain-enemy hits remove it first.

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/process_state.h"
#include "platform/core/routine.h"
#include "platform/core/scene_object.h"
#include "platform/render/world_bounds.h"
#include "run/run_events.h"

namespace quiver {

class Adder : public Behaviour<Adder> {
public:
    inline static ClassWide<Ref<Adder>> instance{"Adder.instance"};

    int noofArrowtoSpawn = 0;
    bool isReady = false;
    std::vector<Ref<SceneObject>> temp;
    std::vector<Ref<SceneObject>> arrows;
    int thismanycs = 0;
    int total = 0;
    float r = 0;
    int Startfrom = 0;
    int endat = 0;
    bool isStopped = false;
    bool isProcessing = false;

    void onLoad() override;
    // The rules of gates, enemies, the finish line and final enemies, chosen by the other object's tag.
    void onTriggerEntry(Ref<SceneObject> other) override;
    // The final-fight check: leaving a final enemy too early loses the level.
    void onTriggerExit(Ref<SceneObject> other) override;

    void PlayTapSound();

    // Grows the swarm at its end (length > 0), up to kMostArrows (src/run/swarm_cap.h),
    // or shrinks it from its front (length < 0), then lays the whole swarm out.
    void addarrows(int length);
    // Rings around the runner for the arrows at indices 0 to count - 1.
    void ArrangingArrows(int count);
    // One ring, from `from` up to `to`; `radis` is unused: the radius is `r`.
    void ringpos(int numofarrow, float radis);

    // A box that holds what every arrow of the swarm draws, from the last ring layout instead of from each arrow:
    // the outermost ring's disc round where the runner stood, carried since by the swarm's own placement, widened by
    // the first arrow's box about its origin. Never smaller than the arrows' own boxes together; exact in the disc's
    // plane for a full outer ring, and exact across it. None when the layout cannot say: an arrow the layout did
    // not place, one not hung straight under the swarm, one turned or scaled unlike the first (so drawn unlike it),
    // or a first arrow that draws nothing; then only each arrow's own box tells.
    std::optional<WorldBox> laidOutBounds() const;

    void EnemyKilling();
    void EnemyM();
    void EnemyB();

    // The gate lock: waits `timer` seconds of game time, then clears isProcessing.
    Routine wait(float timer);

private:
    void grow(int length);
    void removeAt(size_t index);
    void removeFront(size_t count);

    void gateRule(SceneObject& gate);
    void plainEnemyRule(SceneObject& enemy);
    void threeArrowRule(SceneObject& enemy, bool isEnemyM);
    void finishRule();
    void finalEnemyRule(SceneObject& enemy);
    // A rule's removal of arrows, each arrow it takes then drawn flying into `enemy` (src/run/hit_strike.h).
    void takeArrows(void (Adder::*removal)(), SceneObject& enemy, size_t firstMark, Vec3 contact);
    // Tells the run's event hook what a rule just did, with the swarm's count and place after it.
    void raiseEvent(RunEvent::Kind kind, std::string what) const;

    // Records where the layout just put the arrows, in the swarm's own space.
    void noteLayout(int count);

    // The box round the outermost ring's disc as the last layout placed it, its corners in the swarm's own space:
    // valid for the first `laidOut` arrows of the list, and for the list after it only shrank.
    struct RingDisc {
        size_t laidOut = 0;
        std::array<Vec3, 4> corners{};
        // The swarm's SceneObject::childPlacementCount when the arrows were last found standing as laid out:
        // while it holds, no arrow has turned, scaled, come or gone since, and none needs visiting again.
        mutable std::optional<uint32_t> standingAt;
    };

    int from = 0;
    int to = 0;
    RingDisc disc_;
    bool capReported_ = false;  // growth stopped at kMostArrows has been logged
};

}  // namespace quiver
