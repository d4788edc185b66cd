#pragma once
// The one random source of the game. Every draw goes through it, so a run is a pure function of
// its inputs and its seed (--seed): the same seed gives the same draws on every platform and
// every standard library (the generator is std::mt19937_64, whose output the C++ standard
// fixes; the conversions to ranges are our own, not std::uniform_*_distribution, whose results
// differ between libraries).
//
// Main thread only. Until Seed() is called the source is seeded with kDefaultSeed.
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <utility>

namespace engine {

class Random {
public:
    static constexpr std::uint64_t kDefaultSeed = 5489u;

    static void Seed(std::uint64_t seed);
    // Seeds from the system's entropy (a run that asked for no seed) and returns the seed
    // chosen, so that it can be logged and the run repeated.
    static std::uint64_t SeedFromEntropy();
    // The seed last given.
    static std::uint64_t seed();

    // An integer in [minInclusive, maxExclusive). When maxExclusive <= minInclusive, returns
    // minInclusive. Uniform (no modulo bias).
    static int Range(int minInclusive, int maxExclusive);
    // A float in [minInclusive, maxInclusive], both ends reachable; the bounds may come in
    // either order.
    static float Range(float minInclusive, float maxInclusive);
    // A float in [0, 1], both ends included (24 bits of resolution).
    static float Value();
    // Raw 64 random bits.
    static std::uint64_t Next();
    // An integer in [0, bound); 0 when bound is 0.
    static std::uint64_t Below(std::uint64_t bound);

    // Fisher–Yates shuffle; every order equally likely.
    template <class It>
    static void Shuffle(It first, It last) {
        auto n = static_cast<std::uint64_t>(std::distance(first, last));
        for (std::uint64_t i = n; i > 1; i--) {
            std::uint64_t j = Below(i);
            if (j != i - 1) {
                using std::swap;
                swap(first[static_cast<std::ptrdiff_t>(i - 1)],
                     first[static_cast<std::ptrdiff_t>(j)]);
            }
        }
    }
    template <class Container>
    static void Shuffle(Container& c) {
        Shuffle(std::begin(c), std::end(c));
    }
};

}  // namespace engine
