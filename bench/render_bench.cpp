// Drawing a level-sized scene (DrawScene.h) offscreen at 1280 x 720 with SDL's software
// renderer: the engine's render system against raw SDL calls drawing the same primitives.
//
// RawSdlFrame is the baseline: DrawScene's RawScene on a software renderer. EngineFrame is
// RenderSystem::Render on the same scene: visibility, sorting, transforms, batching. Its "vs_raw"
// counter is its time per frame divided by the baseline's from the same run (goal: at most 1.25);
// "fps" is its frames per second on one core (goal: at least 120).
//
// RawLevelFrame/N and EngineLevelFrame/N do the same for shipped level N with its art
// (LevelDrawing.h): the baseline replays with plain SDL calls the primitives the engine handed
// the backend for one frame of the level; "same_pixels" is the share of the baseline's pixels
// equal to the engine's (how faithful the replay is).
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <map>

#include "DrawScene.h"
#include "LevelDrawing.h"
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

std::map<int, double> g_rawLevelNsPerFrame;

void RawLevelFrame(benchmark::State& state) {
    engine::Log::SetStderr(false);
    std::unique_ptr<engine::SdlBackend> engineOut;
    auto list = level_drawing::RecordLevel(state, &engineOut);
    if (!list) return;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(surface);
    list->Prepare(r);
    g_rawLevelNsPerFrame[static_cast<int>(state.range(0))] = TimeFrames(state, [&] {
        list->Draw();
        benchmark::DoNotOptimize(surface->pixels);
    });
    const std::vector<std::uint8_t> engine = engineOut->ReadPixels();
    std::size_t same = 0;
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            const Uint32 p =
                static_cast<const Uint32*>(surface->pixels)[y * surface->pitch / 4 + x];
            const std::uint8_t* e = &engine[(static_cast<std::size_t>(y) * kW + x) * 4];
            same += e[0] == ((p >> 16) & 0xff) && e[1] == ((p >> 8) & 0xff) && e[2] == (p & 0xff);
        }
    state.counters["same_pixels"] = static_cast<double>(same) / (kW * kH);
    state.counters["primitives"] = static_cast<double>(list->primitives());
    list->Release();
    SDL_DestroyRenderer(r);
    SDL_FreeSurface(surface);
}

void EngineLevelFrame(benchmark::State& state) {
    engine::Log::SetStderr(false);
    std::string error;
    auto backend = engine::SdlBackend::CreateOffscreen(kW, kH, &error);
    if (!backend) {
        state.SkipWithError(error.c_str());
        return;
    }
    level_drawing::TimeLevelFrames(state, *backend, g_rawLevelNsPerFrame[state.range(0)], [] {});
}

}  // namespace

BENCHMARK(RawSdlFrame)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(EngineFrame)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(RawLevelFrame)
    ->Apply(level_drawing::Levels)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(EngineLevelFrame)
    ->Apply(level_drawing::Levels)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
