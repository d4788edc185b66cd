/*
 * Holds a clip's samples, either cleaned and ready at construction or synthesised on the first
 * call to samples(). Name, rate and sample count are fixed in the constructors, so length() never
 * triggers synthesis, while peak() does.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSynth.h"
#include "engine/base/Log.h"

namespace engine {

AudioClip::AudioClip(std::string name, std::vector<float> samples, int sampleRate)
    : name_(std::move(name)),
      sampleRate_(sampleRate),
      sampleCount_(samples.size()),
      samples_(std::move(samples)),
      ready_(true) {
    for (float& s : samples_) {
        // Must come before the clamp, which lets NaN through. Infinity becomes 0 too, while 2.5
        // becomes 1.
        if (!std::isfinite(s)) s = 0.0f;
        s = std::clamp(s, -1.0f, 1.0f);
    }
}

AudioClip::AudioClip(SoundRecipe recipe, int sampleRate)
    : name_(recipe.name),
      sampleRate_(sampleRate < 1 ? kDefaultSampleRate : sampleRate),
      sampleCount_(AudioSynth::SampleCount(recipe, sampleRate_)),
      recipe_(std::make_unique<const SoundRecipe>(std::move(recipe))) {}

std::shared_ptr<const AudioClip> AudioClip::FromSamples(std::string name,
                                                        std::vector<float> samples,
                                                        int sampleRate) {
    if (sampleRate < 1) {
        Log::Warningf("audio clip '{}': sample rate {} is not positive; using {}", name, sampleRate,
                      kDefaultSampleRate);
        sampleRate = kDefaultSampleRate;
    }
    return std::make_shared<const AudioClip>(std::move(name), std::move(samples), sampleRate);
}

std::shared_ptr<const AudioClip> AudioClip::FromRecipe(SoundRecipe recipe, int sampleRate) {
    return std::make_shared<const AudioClip>(std::move(recipe), sampleRate);
}

// The acquire load pairs with the release store, so a thread that sees ready_ true also sees the
// finished samples_. Threads arriving earlier wait in call_once while one of them synthesises.
const std::vector<float>& AudioClip::samples() const {
    if (!ready_.load(std::memory_order_acquire)) {
        std::call_once(once_, [this] {
            samples_ = AudioSynth::Synthesise(*recipe_, sampleRate_);
            ready_.store(true, std::memory_order_release);
        });
    }
    return samples_;
}

double AudioClip::length() const {
    // The cast keeps the fraction: 22050 samples at 44100 give 0.5, not 0.
    return static_cast<double>(sampleCount_) / sampleRate_;
}

float AudioClip::peak() const {
    float p = 0.0f;
    for (float s : samples())
        p = std::max(p, std::fabs(s));
    return p;
}

}  // namespace engine
