/*
 * Checks the generator that all callers share through static functions: a seed fixes the whole
 * sequence, known numbers pin the raw output and the conversions, and ranges and shuffles stay in
 * bounds and come out even. Every test seeds before it draws, so the expected counts are
 * repeatable and no test depends on an earlier one. The fixture puts the default seed back
 * afterwards.
 */
#include "engine/base/Random.h"

#include <algorithm>
#include <array>
#include <climits>
#include <map>
#include <numeric>
#include <vector>

#include <gtest/gtest.h>

namespace engine {
namespace {

class RandomTest : public ::testing::Test {
protected:
    void TearDown() override { Random::Seed(Random::kDefaultSeed); }

    // Mixes four kinds of draw, so equal lists show that the conversions, and not just the raw
    // output, use up the generator alike.
    static std::vector<double> Draws(std::uint64_t seed) {
        Random::Seed(seed);
        std::vector<double> out;
        for (int i = 0; i < 50; i++) {
            out.push_back(static_cast<double>(Random::Range(-5, 7)));
            out.push_back(Random::Range(0.5f, 2.5f));
            out.push_back(Random::Value());
            // A double holds 53 bits exactly: 64 - 11 = 53, so no two different values round to
            // the same number.
            out.push_back(static_cast<double>(Random::Next() >> 11));
        }
        return out;
    }
};

TEST_F(RandomTest, SameSeedSameSequence) {
    EXPECT_EQ(Draws(42), Draws(42));
    std::vector<double> other = Draws(43);
    EXPECT_EQ(Random::seed(), 43u);
    EXPECT_NE(Draws(42), other);
    std::uint64_t chosen = Random::SeedFromEntropy();
    std::vector<double> first = Draws(chosen);
    EXPECT_EQ(first, Draws(chosen));
}

TEST_F(RandomTest, SequenceIsTheSameOnEveryPlatform) {
    // The standard fixes mt19937_64: its 10000th output from the default seed is this number.
    Random::Seed(5489u);
    for (int i = 0; i < 9999; i++)
        Random::Next();
    EXPECT_EQ(Random::Next(), 9981545732273789042ull);
    // Our conversions are part of the contract too: recorded replays depend on them.
    Random::Seed(2026);
    std::vector<int> ints;
    for (int i = 0; i < 8; i++)
        ints.push_back(Random::Range(0, 100));
    EXPECT_EQ(ints, (std::vector<int>{1, 20, 41, 6, 74, 61, 84, 57}));
    EXPECT_FLOAT_EQ(Random::Range(-1.0f, 1.0f), 0.526678085f);
    EXPECT_FLOAT_EQ(Random::Range(-1.0f, 1.0f), -0.893983483f);
}

TEST_F(RandomTest, IntegerRangesExcludeTheirMaximum) {
    Random::Seed(7);
    std::map<int, int> seen;
    for (int i = 0; i < 6000; i++)
        seen[Random::Range(-1, 2)]++;
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen.begin()->first, -1);
    EXPECT_EQ(seen.rbegin()->first, 1);
    // 6000 draws over three values average 2000; the margin of 200 is over five standard
    // deviations (about 37 each).
    for (auto& [value, count] : seen)
        EXPECT_NEAR(count, 2000, 200) << value;

    // Nothing lies in an empty or reversed range, so the minimum comes back.
    EXPECT_EQ(Random::Range(5, 5), 5);
    EXPECT_EQ(Random::Range(5, 4), 5);
    for (int i = 0; i < 1000; i++) {
        // The width of this range does not fit in an int, so signed arithmetic on it would
        // overflow.
        int wide = Random::Range(INT_MIN, INT_MAX);
        EXPECT_LT(wide, INT_MAX);
    }
    EXPECT_EQ(Random::Below(0), 0u);
}

TEST_F(RandomTest, FloatRangesIncludeBothEnds) {
    Random::Seed(11);
    float lo = 10.0f, hi = -10.0f;
    for (int i = 0; i < 20000; i++) {
        float v = Random::Range(1.0f, 3.0f);
        ASSERT_GE(v, 1.0f);
        ASSERT_LE(v, 3.0f);
        lo = std::min(lo, v);
        hi = std::max(hi, v);
        float r = Random::Range(3.0f, 1.0f);  // bounds in either order
        ASSERT_GE(r, 1.0f);
        ASSERT_LE(r, 3.0f);
        float u = Random::Value();
        ASSERT_GE(u, 0.0f);
        ASSERT_LE(u, 1.0f);
    }
    EXPECT_LT(lo, 1.001f);
    EXPECT_GT(hi, 2.999f);
    EXPECT_EQ(Random::Range(2.0f, 2.0f), 2.0f);
}

TEST_F(RandomTest, ShuffleIsAFairPermutation) {
    Random::Seed(3);
    std::map<std::array<int, 3>, int> orders;
    for (int i = 0; i < 6000; i++) {
        // Starts from the same order each round, so the counts measure one shuffle and not a chain
        // of them.
        std::array<int, 3> a{0, 1, 2};
        Random::Shuffle(a);
        orders[a]++;
    }
    ASSERT_EQ(orders.size(), 6u);
    for (auto& [order, count] : orders)
        EXPECT_NEAR(count, 1000, 150);

    std::vector<int> v(50), w(50);
    std::iota(v.begin(), v.end(), 0);
    w = v;
    Random::Seed(9);
    Random::Shuffle(v);
    // Same seed again: both overloads must make the same draws.
    Random::Seed(9);
    Random::Shuffle(w.begin(), w.end());
    EXPECT_EQ(v, w);
    std::vector<int> sorted = v;
    std::sort(sorted.begin(), sorted.end());
    for (int i = 0; i < 50; i++)
        EXPECT_EQ(sorted[i], i);
    std::vector<int> empty;
    // This call only has to return: there is nothing to swap.
    Random::Shuffle(empty);
}

}  // namespace
}  // namespace engine
