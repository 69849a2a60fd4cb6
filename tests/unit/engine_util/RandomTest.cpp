/*
 * Checks that a seed repeats its sequence and that each kind of range keeps its bounds: integer
 * ranges leave out max, float ranges include both ends. The generator is shared static state, so
 * every test seeds it first, directly or through Draws. Fixed seeds also make the coverage checks
 * repeatable instead of a matter of luck.
 */
#include "engine/util/Random.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <vector>

namespace {

using engine::Random;

// Mixes the three kinds of draw in one sequence, so a kind that ignored the seed would break the
// comparison. A count of 200 gives 600 numbers.
std::vector<float> Draws(std::uint64_t seed, int count) {
    Random::Seed(seed);
    std::vector<float> out;
    for (int i = 0; i < count; ++i) {
        out.push_back(Random::Range(-5.0f, 5.0f));
        out.push_back(static_cast<float>(Random::Range(0, 1000)));
        out.push_back(Random::Value());
    }
    return out;
}

TEST(RandomTest, ASeedRepeatsTheSequence) {
    const std::vector<float> first = Draws(42, 200);
    EXPECT_EQ(Draws(42, 200), first);
    EXPECT_NE(Draws(43, 200), first);
}

TEST(RandomTest, IntRangeExcludesMaxAndCoversEveryValue) {
    Random::Seed(7);
    struct Case {
        int min, max;
    };
    const Case cases[] = {{0, 2}, {-3, 4}, {5, 6}, {0, 35}};
    for (const Case& c : cases) {
        std::set<int> seen;
        // The widest case has 35 values, so each comes up about 114 times on average and a missing
        // one points to a wrong range.
        for (int i = 0; i < 4000; ++i) {
            const int v = Random::Range(c.min, c.max);
            ASSERT_GE(v, c.min);
            ASSERT_LT(v, c.max);
            seen.insert(v);
        }
        EXPECT_EQ(static_cast<int>(seen.size()), c.max - c.min) << c.min << ".." << c.max;
    }
}

TEST(RandomTest, IntRangeWithAnEmptySpanReturnsMin) {
    Random::Seed(1);
    EXPECT_EQ(Random::Range(3, 3), 3);
    // Reversed integer ends give min and are not swapped, unlike the float overload tested below.
    EXPECT_EQ(Random::Range(10, 2), 10);
    // The widest span must neither overflow nor leave the range.
    for (int i = 0; i < 1000; ++i) {
        const int v = Random::Range(INT32_MIN, INT32_MAX);
        ASSERT_LT(v, INT32_MAX);
    }
}

TEST(RandomTest, FloatRangeStaysInsideAndReachesBothEnds) {
    Random::Seed(99);
    // A span of four float steps holds exactly five values; every one of them, the two ends
    // included, must come up, and nothing outside.
    const float lo = 1.0f;
    float hi = lo;
    // Each call moves hi to the next representable float, so lo and hi end up four steps apart.
    for (int i = 0; i < 4; ++i)
        hi = std::nextafter(hi, 2.0f);
    std::set<float> seen;
    for (int i = 0; i < 2000; ++i) {
        const float v = Random::Range(lo, hi);
        ASSERT_GE(v, lo);
        ASSERT_LE(v, hi);
        seen.insert(v);
    }
    EXPECT_EQ(seen.size(), 5u);
    EXPECT_TRUE(seen.count(lo));
    EXPECT_TRUE(seen.count(hi));

    for (int i = 0; i < 20000; ++i) {
        const float v = Random::Range(-0.5f, 0.25f);
        ASSERT_GE(v, -0.5f);
        ASSERT_LE(v, 0.25f);
        const float u = Random::Value();
        ASSERT_GE(u, 0.0f);
        ASSERT_LE(u, 1.0f);
    }
    EXPECT_EQ(Random::Range(2.5f, 2.5f), 2.5f);
}

TEST(RandomTest, FloatRangeWithReversedEndsDrawsBetweenThem) {
    Random::Seed(5);
    for (int i = 0; i < 1000; ++i) {
        const float v = Random::Range(3.0f, -1.0f);
        ASSERT_GE(v, -1.0f);
        ASSERT_LE(v, 3.0f);
    }
}

}  // namespace
