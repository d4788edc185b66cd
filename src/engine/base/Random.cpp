/*
 * Draws random numbers from one process-wide 64-bit Mersenne Twister. Next gives its raw output
 * and the other draws are built on it, so an added or dropped draw shifts the results of later
 * ones.
 */
#include "engine/base/Random.h"

#include <algorithm>
#include <random>

namespace engine {
namespace {

struct Source {
    std::uint64_t seed = Random::kDefaultSeed;
    std::mt19937_64 engine{Random::kDefaultSeed};
};

Source& S() {
    static Source s;
    return s;
}

}  // namespace

void Random::Seed(std::uint64_t seed) {
    S().seed = seed;
    S().engine.seed(seed);
}

std::uint64_t Random::SeedFromEntropy() {
    std::random_device device;
    std::uint64_t seed = (static_cast<std::uint64_t>(device()) << 32) ^ device();
    Seed(seed);
    return seed;
}

std::uint64_t Random::seed() {
    return S().seed;
}

std::uint64_t Random::Next() {
    return S().engine();
}

std::uint64_t Random::Below(std::uint64_t bound) {
    if (bound == 0) return 0;
    // Reject the low values that would make some results more likely than others.
    const std::uint64_t threshold = (0 - bound) % bound;
    // The threshold equals 2^64 mod bound. For bound 10 it is 6, so 0 to 5 are drawn again and the
    // count of values left is a multiple of 10.
    for (;;) {
        std::uint64_t x = Next();
        if (x >= threshold) return x % bound;
    }
}

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // Widened first, since INT_MAX - INT_MIN does not fit an int.
    auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
    return static_cast<int>(static_cast<std::int64_t>(minInclusive) +
                            static_cast<std::int64_t>(Below(span)));
}

float Random::Value() {
    // The top 24 bits give 0 to 16777215; dividing by 16777215, not 2^24, makes 1 reachable.
    constexpr double kMax = static_cast<double>((1u << 24) - 1);
    return static_cast<float>(static_cast<double>(Next() >> 40) / kMax);
}

float Random::Range(float minInclusive, float maxInclusive) {
    const double a = minInclusive;
    const double b = maxInclusive;
    const double v = a + (b - a) * static_cast<double>(Value());
    return std::clamp(static_cast<float>(v), std::min(minInclusive, maxInclusive),
                      std::max(minInclusive, maxInclusive));
}

}  // namespace engine
