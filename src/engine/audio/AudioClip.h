#pragma once
// A sound held in memory: mono PCM samples (floats in -1 ... 1) at a sample rate, with a name.
// Clips are immutable once built and shared between the sources that play them
// (std::shared_ptr<const AudioClip>). The game builds its clips from recipes (AudioSynth);
// tests may build them from samples directly.
#include <memory>
#include <string>
#include <vector>

namespace engine {

class AudioClip {
public:
    static constexpr int kDefaultSampleRate = 44100;

    // A clip of the given samples. A sample rate below 1 is replaced by the default with a
    // warning line naming the clip; samples outside -1 ... 1 are clamped.
    static std::shared_ptr<const AudioClip> FromSamples(std::string name,
                                                        std::vector<float> samples,
                                                        int sampleRate = kDefaultSampleRate);

    const std::string& name() const { return name_; }
    int sampleRate() const { return sampleRate_; }
    const std::vector<float>& samples() const { return samples_; }
    std::size_t sampleCount() const { return samples_.size(); }
    // Length in seconds.
    double length() const;
    // Largest absolute sample value (0 for silence).
    float peak() const;

    AudioClip(std::string name, std::vector<float> samples, int sampleRate);

private:
    std::string name_;
    std::vector<float> samples_;
    int sampleRate_;
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace engine
