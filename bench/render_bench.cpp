// Drawing a level-sized scene (DrawScene.h) offscreen at 1280 x 720 with SDL's software
// renderer: the engine's render system against raw SDL calls drawing the same primitives.
//
// RawSdlFrame is the baseline: DrawScene's RawScene on a software renderer. EngineFrame is
// RenderSystem::Render on the same scene: visibility, sorting, transforms, batching. Its "vs_raw"
// counter is its time per frame divided by the baseline's from the same run (goal: at most 1.25);
// "fps" is its frames per second on one core (goal: at least 120).
#include <benchmark/benchmark.h>

#include <SDL.h>

#include "DrawScene.h"
#include "engine/base/Log.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SdlBackend.h"

namespace {

using namespace draw_scene;

double g_rawNsPerFrame = 0.0;

void RawSdlFrame(benchmark::State& state) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(surface);
    {
        RawScene raw(r);
        if (!raw.ok()) state.SkipWithError("no DejaVu font");
        g_rawNsPerFrame = TimeFrames(state, [&] {
            raw.Draw();
            benchmark::DoNotOptimize(surface->pixels);
        });
    }
    SDL_DestroyRenderer(r);
    SDL_FreeSurface(surface);
}

void EngineFrame(benchmark::State& state) {
    engine::Log::SetStderr(false);
    std::string error;
    auto backend = engine::SdlBackend::CreateOffscreen(kW, kH, &error);
    if (!backend) {
        state.SkipWithError(error.c_str());
        return;
    }
    const double ns = TimeEngineFrames(state, *backend, [] {});
    if (g_rawNsPerFrame > 0) state.counters["vs_raw"] = ns / g_rawNsPerFrame;
}

}  // namespace

BENCHMARK(RawSdlFrame)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(EngineFrame)->Unit(benchmark::kMillisecond)->UseRealTime();
