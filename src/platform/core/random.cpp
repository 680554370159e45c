#include "platform/core/random.h"

#include <random>

#include "platform/core/process_state.h"

namespace quiver::Random {
namespace {

constexpr uint64_t kDefaultSeed = 20261229;

std::mt19937_64& generator() {
    static std::mt19937_64 gen = [] {
        ProcessState::onReset([] { generator().seed(kDefaultSeed); });
        return std::mt19937_64(kDefaultSeed);
    }();
    return gen;
}

}  // namespace

void seed(uint64_t value) { generator().seed(value); }

int range(int lo, int hi) {
    if (hi <= lo) return lo;
    // Plain modulo-free draw: uniform_int_distribution's output differs between
    // standard libraries, and a seeded run must repeat on every port.
    uint64_t span = uint64_t(int64_t(hi) - int64_t(lo));
    uint64_t limit = UINT64_MAX - UINT64_MAX % span;
    uint64_t draw;
    do draw = generator()();
    while (draw >= limit);
    return int(int64_t(lo) + int64_t(draw % span));
}

float range(float lo, float hi) {
    double unit = double(generator()() >> 11) * (1.0 / 9007199254740992.0);
    return float(lo + (hi - lo) * unit);
}

}  // namespace quiver::Random
