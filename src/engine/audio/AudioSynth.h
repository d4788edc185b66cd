#pragma once
// Turns a SoundRecipe into an AudioClip. Deterministic: the same recipe and sample rate give the
// same samples on every run and machine (noise comes from a seeded generator of our own).
//
// Bad recipe values never abort: a note with a negative or non-finite time, a frequency that is
// not positive, or a looping recipe without a length is reported with a warning line naming the
// recipe and the note and then skipped (or, for the loop, rendered as a one-shot). The mix is
// scaled down when its peak would pass 0.95, so a clip never clips.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/SoundRecipe.h"

namespace engine {

class AudioSynth {
public:
    static AudioClipPtr Render(const SoundRecipe& recipe,
                               int sampleRate = AudioClip::kDefaultSampleRate);
    // The samples Render gives its clip.
    static std::vector<float> Synthesise(const SoundRecipe& recipe,
                                         int sampleRate = AudioClip::kDefaultSampleRate);
    // How many samples Synthesise gives, without synthesising (and without warnings).
    static std::size_t SampleCount(const SoundRecipe& recipe,
                                   int sampleRate = AudioClip::kDefaultSampleRate);
    // How many recipes this process has synthesised so far (any thread).
    static std::int64_t synthesisCount();

    // Equal-tempered pitch of a MIDI note number (69 = A4 = 440 Hz).
    static float NoteHz(int midiNote);
    // Envelope level at time t of a note held for `held` seconds (0 ... 1).
    static float EnvelopeLevel(const Envelope& env, float held, float t);
};

}  // namespace engine
