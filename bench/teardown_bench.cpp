// Ending a scene of many coins: each coin an object under one "Coins" parent with a circle
// trigger, a shape renderer, a motion interpolator and a component that spins it every frame.
// SceneTeardown loads an empty scene over N coins; CoinsCollected destroys every coin in one
// frame (each on its own, as pickups do), leaving the parent. Both are reported against N
// (BigO): they should come out linear (oN), not quadratic.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/base/Log.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/render/MotionInterpolator.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/scene/World.h"

namespace {

class Spin : public engine::Component {
protected:
    void Update() override { transform().SetLocalRotation(transform().localRotation() + 1.0f); }
};

engine::GameObject& BuildCoins(engine::World& world, int n) {
    world.BeginBuild();
    engine::GameObject& parent = world.CreateObject("Coins");
    for (int i = 0; i < n; i++) {
        engine::GameObject& coin = world.CreateObject("coin", &parent.transform());
        coin.transform().SetPosition({static_cast<float>(i % 1000), static_cast<float>(i / 1000)});
        coin.AddComponent<engine::CircleCollider2D>(0.3f).SetTrigger(true);
        coin.AddComponent<engine::ShapeRenderer>().SetCircle(0.3f, engine::Color::White());
        coin.AddComponent<engine::MotionInterpolator>();
        coin.AddComponent<Spin>();
    }
    world.EndBuild();
    return parent;
}

// Each round builds a world untimed (prepare), times timed on it, and ends it untimed.
template <class Prepare, class Timed>
void Rounds(benchmark::State& state, Prepare prepare, Timed timed) {
    engine::LogCapture quiet;
    std::unique_ptr<engine::World> done;  // ended in the next round's untimed part
    for (auto _ : state) {
        state.PauseTiming();
        done.reset();
        auto world = std::make_unique<engine::World>();
        auto prepared = prepare(*world);
        world->Frame(0.02);
        state.ResumeTiming();
        timed(*world, prepared);
        done = std::move(world);
    }
    state.SetComplexityN(state.range(0));
}

void SceneTeardown(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    Rounds(
        state,
        [n](engine::World& world) {
            world.scenes().Add(0, "coins", [n](engine::World& w) { BuildCoins(w, n); });
            world.scenes().Add(1, "empty", [](engine::World&) {});
            return world.LoadSceneNow(0);
        },
        [](engine::World& world, bool) { world.LoadSceneNow(1); });
}

void CoinsCollected(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    Rounds(
        state,
        [n](engine::World& world) {
            std::vector<engine::GameObject*> coins;
            for (engine::Transform* t : BuildCoins(world, n).transform().children())
                coins.push_back(&t->gameObject());
            return coins;
        },
        [](engine::World& world, const std::vector<engine::GameObject*>& coins) {
            for (engine::GameObject* coin : coins)
                world.Destroy(*coin);
            world.Frame(0.02);
        });
}

BENCHMARK(SceneTeardown)
    ->RangeMultiplier(4)
    ->Range(6250, 100000)
    ->Complexity()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(CoinsCollected)
    ->RangeMultiplier(4)
    ->Range(6250, 100000)
    ->Complexity()
    ->Unit(benchmark::kMillisecond);

}  // namespace
