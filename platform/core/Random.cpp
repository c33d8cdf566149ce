/*
 * Draws numbers from a single 64-bit state that each step advances, so results depend on the seed
 * and on the order of the calls. An empty integer range uses up no step.
 */
#include "platform/core/Random.h"

namespace rt {

void Random::setSeed(uint64_t seed) { state_ = seed; }

// splitmix64: tiny, fast and fully specified, so replays agree across standard libraries.
uint64_t Random::next() {
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

int Random::range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
    // The limit is a multiple of `span`, so each remainder is equally likely. For a span of 10 the
    // top six values are drawn again.
    const uint64_t limit = UINT64_MAX - UINT64_MAX % span;  // reject the biased tail
    uint64_t draw;
    do {
        draw = next();
    } while (draw >= limit);
    return static_cast<int>(minInclusive + static_cast<int64_t>(draw % span));
}

float Random::range(float minInclusive, float maxInclusive) {
    // Keeps 53 bits, which a double holds exactly, and divides by their maximum so that 1.0 can be
    // reached.
    const double unit = static_cast<double>(next() >> 11) / static_cast<double>((1ull << 53) - 1);
    return static_cast<float>(minInclusive + (maxInclusive - minInclusive) * unit);
}

}  // namespace rt
