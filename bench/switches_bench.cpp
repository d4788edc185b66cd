// The counterweight elevator's cost per frame: each platform probes for barriers with 100 short
// rays below or above it every frame it may move.
//
// Both sides load the same small map through the game's prefabs: a floor and a box of mass 2.
// ElevatorFrames adds a pulley with its two platforms, the box standing on the left one (so the
// pair moves, probing down and up, until the left platform meets the floor, then keeps probing);
// PlainFrames leaves the box on the floor. Each runs the same number of frames at 60 a second;
// the elevator's "vs_plain" counter is its time per frame divided by the plain one's in the same
// run.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "engine/base/Log.h"
#include "engine/content/MapReport.h"
#include "engine/content/PrefabRegistry.h"
#include "engine/content/TiledMap.h"
#include "engine/scene/World.h"
#include "game/level/GamePrefabs.h"

namespace {

constexpr int kFrames = 600;  // 10 s
double g_plainNsPerFrame = 0.0;

const engine::PrefabRegistry& Prefabs() {
    static const engine::PrefabRegistry registry = [] {
        engine::PrefabRegistry r;
        game::RegisterGamePrefabs(r);
        return r;
    }();
    return registry;
}

engine::TiledObject Rect(int id, std::string type, glm::vec2 centre, glm::vec2 size) {
    engine::TiledObject o;
    o.id = id;
    o.name = type + std::to_string(id);
    o.type = std::move(type);
    o.shape = engine::TiledShape::Rectangle;
    o.size = size;
    o.position = centre + glm::vec2{-size.x * 0.5f, size.y * 0.5f};
    o.points = {{0.0f, 0.0f}, {size.x, 0.0f}, {size.x, -size.y}, {0.0f, -size.y}};
    return o;
}

engine::TiledMap Map(bool elevator) {
    engine::TiledMap map;
    map.width = 40;
    map.height = 20;
    map.tileWidth = map.tileHeight = 32;
    map.pixelsPerUnit = 32.0f;
    map.objects.push_back(Rect(1, "Ground", {10.0f, -0.5f}, {30.0f, 1.0f}));
    if (elevator) {
        map.objects.push_back(Rect(2, "Pulley", {7.0f, 8.0f}, {6.0f, 0.4f}));
        engine::TiledObject left = Rect(3, "Elevator", {4.0f, 3.0f}, {2.0f, 0.3f});
        engine::TiledObject right = Rect(4, "Elevator", {10.0f, 3.0f}, {2.0f, 0.3f});
        left.properties.Set({"pulley", engine::ObjectId{2}});
        left.properties.Set({"other", engine::ObjectId{4}});
        right.properties.Set({"pulley", engine::ObjectId{2}});
        right.properties.Set({"other", engine::ObjectId{3}});
        map.objects.push_back(left);
        map.objects.push_back(right);
    }
    map.objects.push_back(Rect(5, "Box", {4.0f, elevator ? 3.5f : 0.35f}, {0.7f, 0.7f}));
    return map;
}

// Builds the map and times its frames only (manual time).
double RunFrames(bool elevator, benchmark::State& state) {
    engine::Log::SetStderr(false);
    double ns = 0.0;
    for (auto _ : state) {
        engine::World world;
        engine::MapReport report;
        if (!Prefabs().Build(world, Map(elevator), report)) {
            state.SkipWithError("the map does not build");
            return 0.0;
        }
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < kFrames; i++)
            world.Frame(1.0 / 60.0);
        const double took =
            std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start)
                .count();
        ns += took;
        state.SetIterationTime(took * 1e-9);
    }
    return ns / (static_cast<double>(state.iterations()) * kFrames);
}

void PlainFrames(benchmark::State& state) {
    g_plainNsPerFrame = RunFrames(false, state);
    state.counters["ns_per_frame"] = g_plainNsPerFrame;
}

void ElevatorFrames(benchmark::State& state) {
    const double ns = RunFrames(true, state);
    state.counters["ns_per_frame"] = ns;
    if (g_plainNsPerFrame > 0.0) state.counters["vs_plain"] = ns / g_plainNsPerFrame;
}

BENCHMARK(PlainFrames)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(ElevatorFrames)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
