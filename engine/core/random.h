#pragma once
// The engine's one random source. Every draw in the game goes through it, so a seeded run
// repeats exactly. Integer ranges are half-open [min, max); real ranges are closed [min, max].

#include <cstdint>

namespace eng {

class Random {
public:
    explicit Random(uint64_t seed = 0x9E3779B97F4A7C15ull) { setSeed(seed); }

    void setSeed(uint64_t seed);
    uint64_t nextU64();

    // [min, max); returns min when max <= min.
    int range(int min, int max);
    // [min, max]
    float range(float min, float max);
    // [0, 1]
    float value();

private:
    uint64_t s_[4] = {};
};

// The random source of the running world (see World). Falls back to a process-wide source
// when no world exists, so helpers can be used from tools.
Random& random();

} // namespace eng
