// Drawing the level-sized scene (DrawScene.h) into a 1280 x 720 window and presenting it, the
// engine's render system against raw SDL calls drawing the same primitives on the same kind of
// renderer. Needs a display: run under a virtual one (bench/run_all.sh uses Xvfb); without one
// every benchmark is skipped.
//
// Renderers, by the benchmark's argument: 0 SDL's software renderer (SDL_RENDER_DRIVER=software),
// 1 SDL's OpenGL renderer (software GL where there is no GPU: Mesa's llvmpipe), 2 the engine's own
// choice (no hint: what the game uses in a window).
//
// RawWindowFrame/R is the baseline: DrawScene's RawScene on renderer R, presented.
// EngineWindowFrame/R is RenderSystem::Render (which presents) through SdlBackend::CreateForWindow
// with renderer R. Counters: fps, frames per second on one core (goal: at least 120); vs_raw, the
// engine's time per frame over the raw baseline's of the same renderer from the same run (goal: at
// most 1.25; for the engine's own choice, over the fastest raw baseline measured before it).
//
// RawLevelWindowFrame/N and EngineLevelWindowFrame/N draw shipped level N with its art
// (LevelDrawing.h) and present it: the baseline replays on SDL's software renderer, with plain
// SDL calls, the primitives the engine handed the backend for one frame of the level; the engine
// draws through the renderer the game picks for its window (no hint).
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

const char* const kDrivers[] = {"software", "opengl", nullptr};
std::map<int, double> g_rawNsPerFrame;

// A window of the scene's size on the display, for one benchmark; the renderer hint set.
struct Window {
    SDL_Window* window = nullptr;
    explicit Window(benchmark::State& state) : Window(state, kDrivers[state.range(0)]) {}
    Window(benchmark::State& state, const char* driver) {
        SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
        // A software renderer's window surface reaches the screen as a plain copy (what the
        // engine asks for too), not through a GL texture.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        if (driver)
            SDL_SetHint(SDL_HINT_RENDER_DRIVER, driver);
        else
            SDL_ResetHint(SDL_HINT_RENDER_DRIVER);
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            state.SkipWithError(SDL_GetError());
            return;
        }
        window = SDL_CreateWindow("frostfire window bench", SDL_WINDOWPOS_CENTERED,
                                  SDL_WINDOWPOS_CENTERED, kW, kH, 0);
        if (!window) state.SkipWithError(SDL_GetError());
    }
    ~Window() {
        if (window) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        SDL_ResetHint(SDL_HINT_RENDER_DRIVER);
    }
};

// The benchmark labelled with the renderer's name.
void LabelWithRenderer(benchmark::State& state, SDL_Renderer* r) {
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(r, &info);
    state.SetLabel(info.name ? info.name : "");
}

void RawWindowFrame(benchmark::State& state) {
    Window w(state);
    if (!w.window) return;
    SDL_Renderer* r = SDL_CreateRenderer(w.window, -1, 0);
    if (!r) {
        state.SkipWithError(SDL_GetError());
        return;
    }
    {
        RawScene raw(r);
        if (!raw.ok()) state.SkipWithError("no DejaVu font");
        g_rawNsPerFrame[static_cast<int>(state.range(0))] = TimeFrames(state, [&] {
            SDL_PumpEvents();
            raw.Draw();
            SDL_RenderPresent(r);
        });
    }
    LabelWithRenderer(state, r);
    SDL_DestroyRenderer(r);
}

void EngineWindowFrame(benchmark::State& state) {
    engine::Log::SetStderr(false);
    Window w(state);
    if (!w.window) return;
    std::string error;
    auto backend = engine::SdlBackend::CreateForWindow(w.window, false, &error);
    if (!backend) {
        state.SkipWithError(error.c_str());
        return;
    }
    const double ns = TimeEngineFrames(state, *backend, [] { SDL_PumpEvents(); });
    const int driver = static_cast<int>(state.range(0));
    double raw = 0.0;
    if (kDrivers[driver]) {
        raw = g_rawNsPerFrame.count(driver) ? g_rawNsPerFrame[driver] : 0.0;
    } else {
        for (const auto& [d, v] : g_rawNsPerFrame)
            if (raw == 0.0 || v < raw) raw = v;
    }
    if (raw > 0) state.counters["vs_raw"] = ns / raw;
    LabelWithRenderer(state, backend->renderer());
}

std::map<int, double> g_rawLevelNsPerFrame;

void RawLevelWindowFrame(benchmark::State& state) {
    engine::Log::SetStderr(false);
    auto list = level_drawing::RecordLevel(state);
    if (!list) return;
    Window w(state, "software");
    if (!w.window) return;
    SDL_Renderer* r = SDL_CreateRenderer(w.window, -1, 0);
    if (!r) {
        state.SkipWithError(SDL_GetError());
        return;
    }
    list->Prepare(r);
    g_rawLevelNsPerFrame[static_cast<int>(state.range(0))] = TimeFrames(state, [&] {
        SDL_PumpEvents();
        list->Draw();
        SDL_RenderPresent(r);
    });
    list->Release();
    LabelWithRenderer(state, r);
    SDL_DestroyRenderer(r);
}

void EngineLevelWindowFrame(benchmark::State& state) {
    engine::Log::SetStderr(false);
    Window w(state, nullptr);
    if (!w.window) return;
    std::string error;
    auto backend = engine::SdlBackend::CreateForWindow(w.window, false, &error);
    if (!backend) {
        state.SkipWithError(error.c_str());
        return;
    }
    level_drawing::TimeLevelFrames(state, *backend, g_rawLevelNsPerFrame[state.range(0)],
                                   [] { SDL_PumpEvents(); });
    LabelWithRenderer(state, backend->renderer());
}

}  // namespace

BENCHMARK(RawWindowFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(EngineWindowFrame)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(RawLevelWindowFrame)
    ->Apply(level_drawing::Levels)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(EngineLevelWindowFrame)
    ->Apply(level_drawing::Levels)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
