#pragma once
// The most arrows a swarm holds, the count a gate leaves, and an author's check
// of whether a level's gates can grow its swarm past that most.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/core/ref.h"

namespace quiver {

class SceneObject;
class Thismany;

// The largest swarm the benchmarks hold to their budgets (ring layout and memory per arrow at 100,000
// arrows). A gate that would grow the swarm further stops it here.
inline constexpr int kMostArrows = 100000;

// The count `count` arrows become through `gate`, first matching rule wins: add (not when `isReady`) or
// subtract adds the gate's number; otherwise, unless `isReady`, multiplication multiplies by it and division
// divides by it, truncating toward zero. Never below 0; exact for every int count and number (no overflow).
// None when the gate does nothing, a division by 0 included.
std::optional<int64_t> countAfterGate(const Thismany& gate, bool isReady, int64_t count);

// The most arrows `start` arrows can become through `gates`, met in this order along the track, each gate
// passed when it adds and passed by otherwise (so an upper bound: two gates side by side are both taken).
// Counting stops just past kMostArrows: any result above kMostArrows means "past the most".
int64_t bestSwarmThrough(std::span<const Thismany* const> gates, int64_t start);

// For the authors' check of a built scene (its root objects): a line saying so when the scene's gates, in z
// order from the swarm's arrows at the start, can grow the swarm past kMostArrows. None when they cannot or
// when the scene has no swarm (Adder).
std::optional<std::string> swarmCapWarning(const std::vector<Ref<SceneObject>>& sceneRoots);

}  // namespace quiver
