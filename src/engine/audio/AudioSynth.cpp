/*
 * Renders a recipe to mono float samples in two stages. MakePlan drops the notes that cannot be
 * played, settles looping and fixes the sample count; Synthesise then adds each remaining note
 * into one buffer and scales the result. SampleCount uses the same plan, so its answer matches
 * what Synthesise returns. Apart from the atomic count of syntheses, no state is kept between
 * calls.
 */
#include "engine/audio/AudioSynth.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <numbers>

#include "engine/base/Log.h"

namespace engine {
namespace {

constexpr float kPeakLimit = 0.95f;

// xorshift32: small, fast and the same everywhere.
struct NoiseSource {
    std::uint32_t state;
    // Zero must be replaced: xorshift maps 0 to 0, so the generator would give the same value for
    // good.
    explicit NoiseSource(std::uint32_t seed) : state(seed ? seed : 0x9E3779B9u) {}
    float Next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        // Maps the 32-bit state to -1 ... 1; a state of 2147483648 gives 0.
        return static_cast<float>(state) / 2147483648.0f - 1.0f;
    }
};

bool Finite(float v) {
    return std::isfinite(v);
}

// Why the note cannot be rendered, or nullptr.
const char* NoteProblem(const SoundNote& n) {
    // Each value needs the finite test as well as the range test, since NaN < 0 is false and would
    // pass.
    if (!Finite(n.start) || n.start < 0) return "start is negative or not a number";
    if (!Finite(n.duration) || n.duration < 0) return "duration is negative or not a number";
    if (!Finite(n.frequency) || n.frequency <= 0) return "frequency is not positive";
    if (!Finite(n.endFrequency) || n.endFrequency < 0) return "end frequency is negative";
    if (!Finite(n.volume)) return "volume is not a number";
    const Envelope& e = n.envelope;
    // Sustain need only be finite here, because EnvelopeLevel clamps it to 0 ... 1.
    if (!Finite(e.attack) || !Finite(e.decay) || !Finite(e.sustain) || !Finite(e.release) ||
        e.attack < 0 || e.decay < 0 || e.release < 0)
        return "envelope times are negative or not numbers";
    return nullptr;
}

float NoteEnd(const SoundNote& n) {
    // Attack and decay are not added: they run inside the held duration.
    return n.start + n.duration + n.envelope.release;
}

std::atomic<std::int64_t> synthesised{0};

// The notes that can be rendered, whether the clip loops and its sample count; warnings name
// what is skipped when warn is set.
struct Plan {
    // These point into the recipe's own notes, so the recipe must outlive the plan and stay
    // unchanged meanwhile.
    std::vector<const SoundNote*> notes;
    bool loop = false;
    std::size_t total = 1;
};

Plan MakePlan(const SoundRecipe& recipe, int sampleRate, bool warn) {
    Plan plan;
    plan.loop = recipe.loop;
    // Written as a negated test so that a NaN length also counts as missing.
    if (plan.loop && !(recipe.length > 0)) {
        if (warn)
            Log::Warningf("sound '{}': a looping recipe needs a length; rendered once",
                          recipe.name);
        plan.loop = false;
    }
    float end = 0.0f;
    for (std::size_t i = 0; i < recipe.notes.size(); i++) {
        const SoundNote& n = recipe.notes[i];
        if (const char* problem = NoteProblem(n)) {
            if (warn)
                Log::Warningf("sound '{}', note {}: {}; note skipped", recipe.name, i, problem);
            // A skipped note does not extend the clip either, as its end is never taken into
            // account.
            continue;
        }
        plan.notes.push_back(&n);
        end = std::max(end, NoteEnd(n));
    }
    float length = recipe.length > 0 && Finite(recipe.length) ? recipe.length : end;
    // With no length set, a note at 0 held for 0.25 s with a release of 0.25 s ends at 0.5 s,
    // which is 22050 samples at 44100 Hz. A set length wins even when notes run past it.
    plan.total = static_cast<std::size_t>(std::ceil(length * sampleRate));
    // At least one sample is kept, so the wrap by total in Synthesise never divides by zero.
    if (plan.total == 0) plan.total = 1;
    if (warn && plan.notes.empty())
        Log::Warningf("sound '{}' has no playable notes; it is silent", recipe.name);
    return plan;
}

}  // namespace

float AudioSynth::NoteHz(int midiNote) {
    // Twelve semitones double the pitch: note 81 gives 880 Hz and note 57 gives 220 Hz.
    return 440.0f * std::pow(2.0f, (midiNote - 69) / 12.0f);
}

// With attack 0.1, decay 0.1, sustain 0.5, release 0.2 and held 1, the level is 0.5 at t = 0.05,
// 0.75 at 0.15, 0.5 until 1, and 0.25 at 1.1.
float AudioSynth::EnvelopeLevel(const Envelope& env, float held, float t) {
    auto heldLevel = [&](float x) {
        if (x < env.attack) return env.attack > 0 ? x / env.attack : 1.0f;
        x -= env.attack;
        float s = std::clamp(env.sustain, 0.0f, 1.0f);
        if (x < env.decay) return 1.0f - (1.0f - s) * (x / env.decay);
        return s;
    };
    if (t < 0) return 0.0f;
    if (t < held) return heldLevel(t);
    // The release starts from the level actually reached, so a note let go during its attack fades
    // from there instead of jumping to the sustain level.
    float atRelease = heldLevel(held);
    float r = t - held;
    if (env.release <= 0 || r >= env.release) return 0.0f;
    return atRelease * (1.0f - r / env.release);
}

std::int64_t AudioSynth::synthesisCount() {
    return synthesised.load();
}

std::size_t AudioSynth::SampleCount(const SoundRecipe& recipe, int sampleRate) {
    if (sampleRate < 1) sampleRate = AudioClip::kDefaultSampleRate;
    return MakePlan(recipe, sampleRate, false).total;
}

AudioClipPtr AudioSynth::Render(const SoundRecipe& recipe, int sampleRate) {
    // The rate is corrected here as well as in Synthesise, because the clip must be given the same
    // rate its samples were made for.
    if (sampleRate < 1) sampleRate = AudioClip::kDefaultSampleRate;
    return AudioClip::FromSamples(recipe.name, Synthesise(recipe, sampleRate), sampleRate);
}

std::vector<float> AudioSynth::Synthesise(const SoundRecipe& recipe, int sampleRate) {
    if (sampleRate < 1) sampleRate = AudioClip::kDefaultSampleRate;
    synthesised++;
    const Plan plan = MakePlan(recipe, sampleRate, true);
    const std::vector<const SoundNote*>& notes = plan.notes;
    const bool loop = plan.loop;
    const std::size_t total = plan.total;

    std::vector<float> mix(total, 0.0f);
    const double dt = 1.0 / sampleRate;
    for (std::size_t index = 0; index < notes.size(); index++) {
        const SoundNote& n = *notes[index];
        // Each note gets its own seed, so layered noise notes differ. The index counts playable
        // notes, so a skipped note changes the noise of those after it.
        NoiseSource noise(recipe.seed * 2654435761u + static_cast<std::uint32_t>(index) * 40503u);
        float held = n.duration;
        float noteLength = n.duration + n.envelope.release;
        auto first = static_cast<std::size_t>(std::llround(n.start * sampleRate));
        auto count = static_cast<std::size_t>(std::ceil(noteLength * sampleRate));
        double phase = 0.0;
        float noiseValue = noise.Next();
        for (std::size_t k = 0; k < count; k++) {
            std::size_t at = first + k;
            if (at >= total) {
                // In a loop the tail is added to the start: with 100 samples in all, position 120
                // lands on 20. Otherwise the rest of the note is cut off.
                if (!loop) break;
                at %= total;
            }
            auto t = static_cast<float>(k * dt);
            float f = n.frequency;
            if (n.endFrequency > 0 && held > 0) {
                // Capping u at 1 keeps the end frequency through the release. The sweep is even in
                // pitch: from 440 to 880 Hz, halfway is about 622 Hz.
                float u = std::min(t / held, 1.0f);
                f = n.frequency * std::pow(n.endFrequency / n.frequency, u);
            }
            if (n.vibratoDepth != 0 && n.vibratoRate > 0)
                f *= std::pow(2.0f,
                              n.vibratoDepth / 12.0f *
                                  std::sin(2.0f * std::numbers::pi_v<float> * n.vibratoRate * t));
            double before = phase;
            // Phase counts cycles and is summed sample by sample. Computing it as f * t would make
            // the wave jump whenever a sweep or vibrato changes f.
            phase += f * dt;
            float p = static_cast<float>(phase - std::floor(phase));
            float v = 0.0f;
            switch (n.wave) {
                case Waveform::Sine:
                    v = std::sin(2.0f * std::numbers::pi_v<float> * p);
                    break;
                case Waveform::Square:
                    // The clamp keeps both halves of the wave present; a duty of 0 or 1 would give
                    // a constant level.
                    v = p < std::clamp(n.duty, 0.05f, 0.95f) ? 1.0f : -1.0f;
                    break;
                case Waveform::Saw:
                    v = 2.0f * p - 1.0f;
                    break;
                case Waveform::Triangle:
                    v = p < 0.5f ? 4.0f * p - 1.0f : 3.0f - 4.0f * p;
                    break;
                case Waveform::Noise:
                    // A new value is drawn when the phase enters another whole cycle: 441 Hz at a
                    // rate of 44100 holds each value for about 100 samples.
                    if (std::floor(phase) != std::floor(before)) noiseValue = noise.Next();
                    v = noiseValue;
                    break;
            }
            mix[at] += v * n.volume * EnvelopeLevel(n.envelope, held, t);
        }
    }

    float peak = 0.0f;
    for (float& s : mix) {
        s *= recipe.gain;
        peak = std::max(peak, std::fabs(s));
    }
    // The whole mix is scaled by one factor, which keeps the balance between notes: a peak of 1.9
    // halves every sample. Quieter mixes are not raised.
    if (peak > kPeakLimit) {
        float scale = kPeakLimit / peak;
        for (float& s : mix)
            s *= scale;
    }
    return mix;
}

}  // namespace engine
