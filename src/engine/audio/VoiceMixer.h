#pragma once
// A software mixer: a table of voices (clip, gain, loop, paused, read position) mixed into
// interleaved signed 16-bit stereo at any output rate (linear interpolation between the clip's
// samples). Not thread-safe: the SDL backend guards it with a mutex, the null backend calls it
// from the main thread only.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine {

class VoiceMixer {
public:
    struct Voice {
        AudioClipPtr clip;
        float gain = 1.0f;
        bool loop = false;
        bool paused = false;
        double position = 0.0;  // in clip samples
    };

    // offset: where in the clip to begin, in seconds.
    void Start(VoiceId id, AudioClipPtr clip, float gain, bool loop, bool paused,
               double offset = 0.0);
    void SetGain(VoiceId id, float gain);
    void SetLoop(VoiceId id, bool loop);
    void SetPaused(VoiceId id, bool paused);
    void Stop(VoiceId id);
    void StopAll();

    // Adds `frames` stereo frames of every unpaused voice into `out` (2 * frames values, already
    // holding what should be mixed under it) at `outputRate`, saturating, and advances the
    // voices; a voice that is not looping is dropped once it has played to its end.
    void Mix(std::int16_t* out, int frames, int outputRate);
    // Same into a fresh buffer (starting from silence).
    std::vector<std::int16_t> Render(int frames, int outputRate);

    bool Has(VoiceId id) const { return voices_.count(id) > 0; }
    const Voice* Find(VoiceId id) const;
    std::size_t voiceCount() const { return voices_.size(); }

private:
    std::unordered_map<VoiceId, Voice> voices_;
    std::vector<VoiceId> order_;  // start order, so that mixing is the same on every run
};

}  // namespace engine
