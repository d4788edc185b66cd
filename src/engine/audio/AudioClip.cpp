#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"

namespace engine {

AudioClip::AudioClip(std::string name, std::vector<float> samples, int sampleRate)
    : name_(std::move(name)), samples_(std::move(samples)), sampleRate_(sampleRate) {
    for (float& s : samples_) {
        if (!std::isfinite(s)) s = 0.0f;
        s = std::clamp(s, -1.0f, 1.0f);
    }
}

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

double AudioClip::length() const {
    return static_cast<double>(samples_.size()) / sampleRate_;
}

float AudioClip::peak() const {
    float p = 0.0f;
    for (float s : samples_)
        p = std::max(p, std::fabs(s));
    return p;
}

}  // namespace engine
