// Event bus delivery: PostEvent to 10 listeners against a plain vector of std::function calling
// the same 10 handlers. The bus should stay within twice the plain vector's time.
#include <benchmark/benchmark.h>

#include <any>
#include <functional>
#include <vector>

#include "engine/base/Log.h"
#include "engine/scene/World.h"
#include "game/core/EventDispatcher.h"

namespace {

constexpr int kListeners = 10;

class Listener : public engine::Component {
public:
    int received = 0;
    // Out of line in both cases, so that neither side inlines the handler body away.
    [[gnu::noinline]] void OnCoin(engine::Component*, const std::any& param) {
        received += std::any_cast<int>(param);
        benchmark::DoNotOptimize(received);
    }
};

struct Fixture {
    engine::World world;
    std::vector<Listener*> listeners;
    Fixture() {
        for (int i = 0; i < kListeners; i++)
            listeners.push_back(&world.CreateObject("listener").AddComponent<Listener>());
    }
};

void BM_PostEvent10(benchmark::State& state) {
    Fixture f;
    game::EventDispatcher::ClearAllListener();
    for (Listener* l : f.listeners)
        game::EventDispatcher::RegisterListener(l, game::EventID::UpdateCoin, &Listener::OnCoin);
    const std::any param = 1;
    for (auto _ : state)
        game::EventDispatcher::PostEvent(nullptr, game::EventID::UpdateCoin, param);
    game::EventDispatcher::ClearAllListener();
    state.SetItemsProcessed(state.iterations() * kListeners);
}
BENCHMARK(BM_PostEvent10);

void BM_FunctionVector10(benchmark::State& state) {
    Fixture f;
    std::vector<std::function<void(engine::Component*, const std::any&)>> handlers;
    for (Listener* l : f.listeners)
        handlers.push_back([l](engine::Component* s, const std::any& p) { l->OnCoin(s, p); });
    const std::any param = 1;
    for (auto _ : state) {
        for (auto& h : handlers)
            h(nullptr, param);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kListeners);
}
BENCHMARK(BM_FunctionVector10);

// The same with keyed callables on the bus (each call goes through a std::function too).
void BM_PostEvent10Callables(benchmark::State& state) {
    Fixture f;
    game::EventDispatcher::ClearAllListener();
    for (Listener* l : f.listeners)
        game::EventDispatcher::RegisterListener(
            l, game::EventID::UpdateCoin, 1,
            [l](engine::Component* s, const std::any& p) { l->OnCoin(s, p); });
    const std::any param = 1;
    for (auto _ : state)
        game::EventDispatcher::PostEvent(nullptr, game::EventID::UpdateCoin, param);
    game::EventDispatcher::ClearAllListener();
    state.SetItemsProcessed(state.iterations() * kListeners);
}
BENCHMARK(BM_PostEvent10Callables);

}  // namespace
