#pragma once
// Recipes from which clips are synthesised (AudioSynth): a few layered notes, each an
// oscillator with an optional pitch sweep, vibrato and an ADSR envelope.
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

enum class Waveform { Sine, Square, Saw, Triangle, Noise };

// Attack, decay and release in seconds; sustain is a level 0 ... 1. The note is held for its
// duration (attack, decay, then sustain), then released.
struct Envelope {
    float attack = 0.005f;
    float decay = 0.05f;
    float sustain = 0.7f;
    float release = 0.05f;
};

struct SoundNote {
    Waveform wave = Waveform::Sine;
    float start = 0.0f;     // seconds from the start of the clip
    float duration = 0.1f;  // seconds held before the release
    // Hz at the start of the note. For noise: how often a new random value is drawn.
    float frequency = 440.0f;
    // Hz reached at the end of the held part (exponential sweep); 0 keeps the pitch.
    float endFrequency = 0.0f;
    float volume = 0.5f;
    float duty = 0.5f;          // square waves: the share of the period spent high
    float vibratoRate = 0.0f;   // Hz
    float vibratoDepth = 0.0f;  // semitones
    Envelope envelope;
};

struct SoundRecipe {
    std::string name;
    std::vector<SoundNote> notes;
    // Length of the clip in seconds; 0 = until the last note has died away.
    float length = 0.0f;
    // A looping clip: sound that runs past the end wraps round to the start, so the loop has no
    // seam. Needs a length.
    bool loop = false;
    float gain = 1.0f;       // applied to the mix of all notes
    std::uint32_t seed = 1;  // noise source; the same recipe always gives the same samples
};

}  // namespace engine
