/*
 * Works out whether a scene's gates can grow its swarm past kMostArrows. swarmCapWarning finds the
 * swarm, sorts the gates by z and hands them to bestSwarmThrough with the starting count. That
 * applies countAfterGate gate by gate and keeps the larger count each time.
 */
#include "run/swarm_cap.h"

#include <algorithm>

#include "platform/core/scene_object.h"
#include "run/adder.h"
#include "run/thismany.h"

namespace quiver {

namespace {

// Counts above this mean "past the most"; keeping them there keeps every product within int64_t.
constexpr int64_t kPastTheMost = int64_t(kMostArrows) + 1;

std::vector<const Thismany*> gatesInZOrder(const std::vector<Ref<SceneObject>>& roots) {
    std::vector<const Thismany*> gates;
    for (auto& root : roots)
        for (auto& gate : root->getComponentsInChildren<Thismany>(true)) gates.push_back(gate.get());
    // A stable sort keeps gates of equal z in the order they were gathered from the roots.
    std::stable_sort(gates.begin(), gates.end(), [](const Thismany* a, const Thismany* b) {
        return a->transform().position().z < b->transform().position().z;
    });
    return gates;
}

const Adder* swarmOf(const std::vector<Ref<SceneObject>>& roots) {
    for (auto& root : roots)
        if (auto adder = root->getComponentInChildren<Adder>(true)) return adder.get();
    return nullptr;
}

}  // namespace

std::optional<int64_t> countAfterGate(const Thismany& gate, bool isReady, int64_t count) {
    const int64_t number = gate.thismanyarrow;
    // A subtract gate's number is added too, so -3 turns 5 into 2, and 2 into 0 rather than -1.
    if ((!isReady && gate.add) || gate.subtract) return std::max<int64_t>(0, count + number);
    if (isReady) return std::nullopt;
    if (gate.multiplication) return std::max<int64_t>(0, count * number);
    if (!gate.division || number == 0) return std::nullopt;
    return std::max<int64_t>(0, count / number);
}

int64_t bestSwarmThrough(std::span<const Thismany* const> gates, int64_t start) {
    int64_t count = std::clamp<int64_t>(start, 0, kPastTheMost);
    for (const Thismany* gate : gates)
        if (auto after = countAfterGate(*gate, false, count)) count = std::clamp(*after, count, kPastTheMost);
    return count;
}

std::optional<std::string> swarmCapWarning(const std::vector<Ref<SceneObject>>& sceneRoots) {
    const Adder* swarm = swarmOf(sceneRoots);
    if (!swarm) return std::nullopt;
    auto gates = gatesInZOrder(sceneRoots);
    if (bestSwarmThrough(gates, int64_t(swarm->arrows.size())) <= kMostArrows) return std::nullopt;
    return "its gates can grow the swarm past " + std::to_string(kMostArrows) +
           " arrows, the most it holds: growth stops there";
}

}  // namespace quiver
