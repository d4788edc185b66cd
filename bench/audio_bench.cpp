// Audio: synthesising the game's sound bank at start, and mixing voices on the audio thread.
//
// SynthesiseBank renders every effect and both music loops from their recipes (what a window
// run pays in all, spread over the first play of each clip; a headless run pays nothing). MixVoices
// mixes 16 voices into one 1024-frame device buffer with the VoiceMixer; its baseline, SumVoices,
// is a plain loop adding the same samples into an int buffer with no gains, interpolation or
// clamping. The "vs_sum" counter of MixVoices is its time per buffer divided by the baseline's from
// the same run. A 1024-frame buffer lasts 23 ms at 44.1 kHz: the mixer must take a small fraction
// of that.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "engine/audio/AudioSynth.h"
#include "engine/audio/VoiceMixer.h"
#include "game/audio/GameSoundBank.h"

namespace {

constexpr int kVoices = 16;
constexpr int kFrames = 1024;

std::vector<engine::AudioClipPtr> Clips() {
    std::vector<engine::AudioClipPtr> clips;
    for (const auto& r : game::GameSoundBank::Recipes())
        clips.push_back(engine::AudioSynth::Render(r));
    return clips;
}

const std::vector<engine::AudioClipPtr>& Bank() {
    static const auto clips = Clips();
    return clips;
}

double gSumSeconds = 0.0;

void SynthesiseBank(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(Clips());
}
BENCHMARK(SynthesiseBank)->Unit(benchmark::kMillisecond);

void SumVoices(benchmark::State& state) {
    const auto& bank = Bank();
    std::vector<int> out(2 * kFrames);
    std::size_t offset = 0;
    auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        std::fill(out.begin(), out.end(), 0);
        for (int v = 0; v < kVoices; v++) {
            const auto& s = bank[v % bank.size()]->samples();
            for (int f = 0; f < kFrames; f++) {
                int x = static_cast<int>(s[(offset + f) % s.size()] * 32767.0f);
                out[2 * f] += x;
                out[2 * f + 1] += x;
            }
        }
        offset += kFrames;
        benchmark::DoNotOptimize(out.data());
    }
    gSumSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() /
                  static_cast<double>(state.iterations());
}
BENCHMARK(SumVoices);

void MixVoices(benchmark::State& state) {
    const auto& bank = Bank();
    engine::VoiceMixer mixer;
    for (int v = 0; v < kVoices; v++)
        mixer.Start(v + 1, bank[v % bank.size()], 0.5f, true, false);
    std::vector<std::int16_t> out(2 * kFrames);
    auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        std::fill(out.begin(), out.end(), 0);
        mixer.Mix(out.data(), kFrames, 44100);
        benchmark::DoNotOptimize(out.data());
    }
    double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() /
        static_cast<double>(state.iterations());
    if (gSumSeconds > 0) state.counters["vs_sum"] = seconds / gSumSeconds;
    state.counters["buffer_share"] = seconds / (static_cast<double>(kFrames) / 44100.0);
}
BENCHMARK(MixVoices);

}  // namespace
