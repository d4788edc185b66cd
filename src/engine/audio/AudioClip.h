#pragma once
// A sound held in memory: mono PCM samples (floats in -1 ... 1) at a sample rate, with a name.
// Clips are immutable once built and shared between the sources that play them
// (std::shared_ptr<const AudioClip>). Tests may build clips from samples directly; the game
// builds its clips from recipes (FromRecipe), and those are synthesised lazily: the name, the
// sample count and the length are known at once (the game's state needs no more), the samples
// are synthesised (AudioSynth) the first time they are asked for, on whichever thread asks, once
// (a sound device asks when it starts the clip), and then kept. A run that never plays sound
// (headless: tests, replays, screenshots) never synthesises anything.
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/audio/SoundRecipe.h"

namespace engine {

class AudioClip {
public:
    static constexpr int kDefaultSampleRate = 44100;

    // A clip of the given samples. A sample rate below 1 is replaced by the default with a
    // warning line naming the clip; samples outside -1 ... 1 are clamped.
    static std::shared_ptr<const AudioClip> FromSamples(std::string name,
                                                        std::vector<float> samples,
                                                        int sampleRate = kDefaultSampleRate);
    // A clip of the recipe's sound, synthesised when its samples are first asked for (the
    // same samples AudioSynth::Render gives).
    static std::shared_ptr<const AudioClip> FromRecipe(SoundRecipe recipe,
                                                       int sampleRate = kDefaultSampleRate);

    const std::string& name() const { return name_; }
    int sampleRate() const { return sampleRate_; }
    // The samples (synthesising a recipe clip's the first time).
    const std::vector<float>& samples() const;
    std::size_t sampleCount() const { return sampleCount_; }
    // Length in seconds.
    double length() const;
    // Largest absolute sample value (0 for silence; synthesises a recipe clip).
    float peak() const;
    // False for a recipe clip whose samples have not been asked for yet.
    bool synthesised() const { return ready_.load(std::memory_order_acquire); }

    AudioClip(std::string name, std::vector<float> samples, int sampleRate);
    AudioClip(SoundRecipe recipe, int sampleRate);

private:
    std::string name_;
    int sampleRate_;
    std::size_t sampleCount_ = 0;
    std::unique_ptr<const SoundRecipe> recipe_;  // what a lazy clip is synthesised from
    mutable std::vector<float> samples_;
    mutable std::once_flag once_;
    mutable std::atomic<bool> ready_{false};
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace engine
