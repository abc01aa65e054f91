// The engine's random source: seeded runs repeat, ranges have the documented ends.

#include "engine/core/random.h"
#include "engine/testing/scenario.h"

#include <gtest/gtest.h>

#include <set>

namespace coretest {
namespace {

// Checks eng::Random from two sides: whole runs of 64-bit draws are compared between equal and
// different seeds, and thousands of range() draws are collected to find the ends actually reached.
// draws() takes the generator by reference and advances it, so a second call goes on where the
// first stopped. Two runs can therefore be compared only from the same point after seeding, which
// is why the generator is reseeded before its second run.
std::vector<uint64_t> draws(eng::Random& r, int n) {
    std::vector<uint64_t> out;
    for (int i = 0; i < n; ++i)
        out.push_back(r.nextU64());
    return out;
}

TEST(Random, TheSameSeedRepeatsTheSequence) {
    eng::Random a(42), b(42), c(43);
    const auto first = draws(a, 100);
    EXPECT_EQ(first, draws(b, 100));
    EXPECT_NE(first, draws(c, 100));
    a.setSeed(42);
    EXPECT_EQ(first, draws(a, 100)) << "reseeding starts over";

    // The world's source, which game code reaches through eng::random(), follows its seed.
    std::vector<int> rolls[2];
    for (auto& roll : rolls) {
        eng::test::Scenario s({.seed = 7});
        for (int i = 0; i < 20; ++i)
            roll.push_back(eng::random().range(0, 1000));
    }
    EXPECT_EQ(rolls[0], rolls[1]);
}

TEST(Random, IntegerRangesAreHalfOpenRealRangesClosed) {
    eng::Random r(1);
    struct IntCase {
        int min, max;
    };
    // Each case has at most five possible values, so 2000 draws practically hit them all, and the
    // fixed seed keeps the outcome the same from run to run. {-3, 2} must give -3 to 1, five
    // values.
    for (const IntCase c : {IntCase{0, 3}, IntCase{-3, 2}, IntCase{10, 11}}) {
        std::set<int> seen;
        for (int i = 0; i < 2000; ++i)
            seen.insert(r.range(c.min, c.max));
        EXPECT_EQ(*seen.begin(), c.min);
        EXPECT_EQ(*seen.rbegin(), c.max - 1) << "the upper end is excluded";
        EXPECT_EQ(static_cast<int>(seen.size()), c.max - c.min) << "every value in between occurs";
    }
    EXPECT_EQ(r.range(5, 5), 5) << "an empty range yields its start";
    EXPECT_EQ(r.range(5, 2), 5);
    // The width of this range, 2^32 - 1, does not fit in an int, so a width computed in int would
    // overflow.
    const int wide = r.range(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    EXPECT_LT(wide, std::numeric_limits<int>::max());

    float lo = 10.f, hi = -10.f;
    for (int i = 0; i < 20000; ++i) {
        const float v = r.range(-2.f, 3.f);
        ASSERT_GE(v, -2.f);
        ASSERT_LE(v, 3.f);
        lo = std::min(lo, v);
        hi = std::max(hi, v);
        const float u = r.value();
        ASSERT_GE(u, 0.f);
        ASSERT_LE(u, 1.f);
    }
    // 0.01 is 1/500 of the width of 5, so about 40 of the 20000 draws should land that close to
    // each end.
    EXPECT_LT(lo, -1.99f);
    EXPECT_GT(hi, 2.99f);
    EXPECT_EQ(r.range(4.f, 4.f), 4.f);
}

} // namespace
} // namespace coretest
