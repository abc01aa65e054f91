/*
 * Implements the seeded generator and the draws built on it: each range or value call consumes one
 * nextU64() result, so adding or reordering draws shifts all later ones. The free random() picks
 * the current world's generator, or a shared static one when there is no world.
 */
#include "engine/core/random.h"

#include "engine/core/world.h"

namespace eng {
namespace {

uint64_t splitmix(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// k must stay within 1..63, as a shift by 64 is undefined.
uint64_t rotl(uint64_t x, int k) {
    return (x << k) | (x >> (64 - k));
}

} // namespace

void Random::setSeed(uint64_t seed) {
    // Each splitmix call advances the local seed, so the four state words come from successive
    // steps.
    for (auto& s : s_)
        s = splitmix(seed);
}

// xoshiro256**: fast, small state, good quality; the same sequence on every platform.
uint64_t Random::nextU64() {
    const uint64_t result = rotl(s_[1] * 5, 7) * 9;
    const uint64_t t = s_[1] << 17;
    s_[2] ^= s_[0];
    s_[3] ^= s_[1];
    s_[1] ^= s_[2];
    s_[0] ^= s_[3];
    s_[2] ^= t;
    s_[3] = rotl(s_[3], 45);
    return result;
}

int Random::range(int min, int max) {
    if (max <= min) return min;
    // Widening before subtracting avoids int overflow. For range(-2, 3) the span is 5, the
    // remainder 0..4 and the result -2..2.
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
    return static_cast<int>(min + static_cast<int64_t>(nextU64() % span));
}

float Random::value() {
    // 24 random bits over [0, 2^24], so both ends are reachable.
    return static_cast<float>(nextU64() % ((1u << 24) + 1)) / static_cast<float>(1u << 24);
}

float Random::range(float min, float max) {
    return min + (max - min) * value();
}

Random& random() {
    if (World* w = World::current()) return w->random();
    static Random fallback;
    return fallback;
}

} // namespace eng
