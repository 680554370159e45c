#pragma once
// The game's random source: one seedable generator for the whole process, so
// a seeded run repeats exactly.

#include <cstdint>

namespace quiver::Random {

void seed(uint64_t seed);
// Uniform integer in [lo, hi); returns lo when hi <= lo.
int range(int lo, int hi);
// Uniform float in [lo, hi].
float range(float lo, float hi);

}  // namespace quiver::Random
