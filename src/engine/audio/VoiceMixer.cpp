/*
 * Mixes mono clips into interleaved 16-bit stereo, resampling each from its own rate to the output
 * rate. voices_ holds the state by id and order_ the mixing order; both must list the same ids.
 * Mix moves the voices on and drops the finished ones. Nothing here locks, so callers on several
 * threads must do so.
 */
#include "engine/audio/VoiceMixer.h"

#include <algorithm>
#include <cmath>

namespace engine {

void VoiceMixer::Start(VoiceId id, AudioClipPtr clip, float gain, bool loop, bool paused,
                       double offset) {
    // Empty clips are kept out because Mix reads s[0] and takes a remainder by the sample count.
    if (!clip || clip->sampleCount() == 0) return;
    // Restarting a known id replaces its state but keeps its place; a second entry would mix it
    // twice per block.
    if (!voices_.count(id)) order_.push_back(id);
    // Position is in clip samples, not seconds: 0.5 s at 22050 Hz is 11025. It is worked out
    // before the clip is moved from.
    double position = std::max(0.0, offset) * clip->sampleRate();
    voices_[id] = Voice{std::move(clip), std::clamp(gain, 0.0f, 1.0f), loop, paused, position};
}

void VoiceMixer::SetGain(VoiceId id, float gain) {
    if (auto it = voices_.find(id); it != voices_.end())
        it->second.gain = std::clamp(gain, 0.0f, 1.0f);
}

void VoiceMixer::SetLoop(VoiceId id, bool loop) {
    if (auto it = voices_.find(id); it != voices_.end()) it->second.loop = loop;
}

void VoiceMixer::SetPaused(VoiceId id, bool paused) {
    if (auto it = voices_.find(id); it != voices_.end()) it->second.paused = paused;
}

void VoiceMixer::Stop(VoiceId id) {
    if (voices_.erase(id))
        order_.erase(std::remove(order_.begin(), order_.end(), id), order_.end());
}

void VoiceMixer::StopAll() {
    voices_.clear();
    order_.clear();
}

const VoiceMixer::Voice* VoiceMixer::Find(VoiceId id) const {
    auto it = voices_.find(id);
    return it == voices_.end() ? nullptr : &it->second;
}

void VoiceMixer::Mix(std::int16_t* out, int frames, int outputRate) {
    if (frames <= 0 || outputRate <= 0) return;
    // Ended voices are collected first, since Stop erases from order_ while the loop is still
    // walking it.
    std::vector<VoiceId> finished;
    for (VoiceId id : order_) {
        Voice& v = voices_.at(id);
        if (v.paused) continue;
        const std::vector<float>& s = v.clip->samples();
        const double count = static_cast<double>(s.size());
        // A 22050 Hz clip on a 44100 Hz output moves 0.5 samples per frame.
        const double step = static_cast<double>(v.clip->sampleRate()) / outputRate;
        const float scale = v.gain * 32767.0f;
        for (int f = 0; f < frames; f++) {
            if (v.position >= count) {
                if (!v.loop) break;
                // The remainder keeps the fraction, so the loop stays in time: 100.5 in a clip of
                // 100 becomes 0.5.
                v.position = std::fmod(v.position, count);
            }
            auto i = static_cast<std::size_t>(v.position);
            double frac = v.position - static_cast<double>(i);
            float a = s[i];
            // After the last sample a loop blends into its first one, and a single play blends
            // towards silence.
            float b = i + 1 < s.size() ? s[i + 1] : (v.loop ? s[0] : 0.0f);
            float sample = static_cast<float>(a + (b - a) * frac) * scale;
            for (int ch = 0; ch < 2; ch++) {
                int mixed = out[2 * f + ch] + static_cast<int>(std::lround(sample));
                // Clamped after each voice, so order matters once it saturates: 30000 + 10000
                // gives 32767, and adding -5000 then gives 27767.
                out[2 * f + ch] = static_cast<std::int16_t>(std::clamp(mixed, -32768, 32767));
            }
            v.position += step;
        }
        if (!v.loop && v.position >= count) finished.push_back(id);
    }
    for (VoiceId id : finished)
        Stop(id);
}

std::vector<std::int16_t> VoiceMixer::Render(int frames, int outputRate) {
    // A negative frame count gives an empty buffer, and Mix then returns at once.
    std::vector<std::int16_t> out(static_cast<std::size_t>(std::max(frames, 0)) * 2, 0);
    Mix(out.data(), frames, outputRate);
    return out;
}

}  // namespace engine
