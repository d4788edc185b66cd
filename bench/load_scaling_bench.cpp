// How loading grows with size: it should grow about linearly (tearing a scene down is measured
// by teardown_bench).
//
// PolygonSplit splits a bumpy ground outline of 1k, 4k and 16k points (about half of them reflex)
// into convex pieces, as a polygon collider does when a map's polygon loads. Compare the time
// per item across the sizes: for a linear cost it stays about the same ("per_item" counter, in
// seconds).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/physics/ConvexDecomposition.h"

namespace {

// A ground strip: a bumpy top of points - 2 points a quarter unit apart over a flat bottom.
std::vector<glm::vec2> Ground(int points) {
    std::vector<glm::vec2> outline;
    std::uint32_t seed = 7;
    const int top = points - 2;
    for (int i = 0; i < top; i++) {
        seed = seed * 1664525u + 1013904223u;
        float bump = static_cast<float>(seed >> 8) / 16777216.0f;
        outline.push_back({0.25f * static_cast<float>(i), 4.0f + 2.0f * bump});
    }
    outline.push_back({0.25f * static_cast<float>(top - 1), 0.0f});
    outline.push_back({0.0f, 0.0f});
    std::reverse(outline.begin(), outline.end());  // counter-clockwise
    return outline;
}

void PolygonSplit(benchmark::State& state) {
    const auto outline = Ground(static_cast<int>(state.range(0)));
    size_t pieces = 0;
    for (auto _ : state) {
        auto r = engine::ConvexDecomposition::Decompose(outline);
        if (!r.ok()) state.SkipWithError(r.error.c_str());
        pieces = r.pieces.size();
        benchmark::DoNotOptimize(r);
    }
    state.counters["pieces"] = static_cast<double>(pieces);
    state.counters["per_item"] = benchmark::Counter(
        static_cast<double>(state.range(0)),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(PolygonSplit)->Arg(1000)->Arg(4000)->Arg(16000)->Unit(benchmark::kMillisecond);

}  // namespace
