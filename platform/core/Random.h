#pragma once
// The game's random source: seedable, and the same sequence on every machine for a seed.
#include <cstdint>

namespace rt {

class Random {
public:
    explicit Random(uint64_t seed = 1) { setSeed(seed); }
    void setSeed(uint64_t seed);
    // Uniform integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
    int range(int minInclusive, int maxExclusive);
    // Uniform float in [minInclusive, maxInclusive].
    float range(float minInclusive, float maxInclusive);

private:
    uint64_t next();
    uint64_t state_ = 0;
};

}  // namespace rt
