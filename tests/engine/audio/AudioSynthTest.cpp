// Synthesising clips from recipes, and the clip library.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/AudioClipLibrary.h"
#include "engine/audio/AudioSynth.h"
#include "engine/base/Log.h"

namespace {

using engine::AudioClipLibrary;
using engine::AudioSynth;
using engine::Envelope;
using engine::LogCapture;
using engine::SoundNote;
using engine::SoundRecipe;
using engine::Waveform;

// The envelope has a 1 ms attack, no decay, full sustain and a 10 ms release, so a note sounds
// 0.01 s longer than its duration: 0.2 s becomes 0.21 s. An endHz of 0 keeps the pitch steady.
SoundNote Tone(Waveform w, float start, float duration, float hz, float endHz = 0) {
    SoundNote n;
    n.wave = w;
    n.start = start;
    n.duration = duration;
    n.frequency = hz;
    n.endFrequency = endHz;
    n.envelope = Envelope{0.001f, 0.0f, 1.0f, 0.01f};
    return n;
}

// Counts sign changes between neighbours in [from, to), cut off at the end of the samples. Zero
// counts as positive, so 0.5, 0, -0.5 is one crossing and not two.
int ZeroCrossings(const std::vector<float>& s, std::size_t from, std::size_t to) {
    int n = 0;
    for (std::size_t i = from + 1; i < to && i < s.size(); i++)
        if ((s[i - 1] < 0) != (s[i] < 0)) n++;
    return n;
}

TEST(AudioSynthTest, EveryWaveformSoundsWithinLimitsAndIsDeterministic) {
    for (Waveform w :
         {Waveform::Sine, Waveform::Square, Waveform::Saw, Waveform::Triangle, Waveform::Noise}) {
        SoundRecipe r{"tone", {Tone(w, 0, 0.2f, 440)}, 0, false, 3.0f, 9};
        auto a = AudioSynth::Render(r, 8000);
        // A second, separate render must match sample for sample, noise included, so nothing
        // random may come from outside the recipe.
        auto b = AudioSynth::Render(r, 8000);
        SCOPED_TRACE(static_cast<int>(w));
        EXPECT_EQ(a->samples(), b->samples());
        EXPECT_GT(a->peak(), 0.3f);
        EXPECT_LE(a->peak(), 0.95f + 1e-6f);  // gain 3 would clip: the mix is scaled down
        EXPECT_NEAR(a->length(), 0.21, 1.0 / 8000 + 1e-9);  // held + release
    }
}

TEST(AudioSynthTest, PitchAndSweepShowInTheWave) {
    const int rate = 8000;
    auto steady = AudioSynth::Render({"a", {Tone(Waveform::Sine, 0, 1.0f, 440)}}, rate);
    // 440 Hz crosses zero 880 times a second.
    EXPECT_NEAR(ZeroCrossings(steady->samples(), 0, rate), 880, 4);
    auto sweep = AudioSynth::Render({"up", {Tone(Waveform::Sine, 0, 1.0f, 200, 800)}}, rate);
    // The first and last tenth of a second. A steady pitch would give equal counts; here it ends
    // four times as high as it began, and asking for only three times allows for its movement
    // within each tenth.
    int early = ZeroCrossings(sweep->samples(), 0, rate / 10);
    int late = ZeroCrossings(sweep->samples(), rate * 9 / 10, rate);
    EXPECT_GT(late, 3 * early);
    EXPECT_NEAR(AudioSynth::NoteHz(69), 440.0f, 1e-3f);
    // Twelve semitones above note 69 is an octave, so the frequency doubles.
    EXPECT_NEAR(AudioSynth::NoteHz(81), 880.0f, 1e-2f);
}

TEST(AudioSynthTest, EnvelopeShapesTheNote) {
    Envelope e{0.1f, 0.1f, 0.5f, 0.2f};
    // With attack 0.1, decay 0.1, sustain 0.5 and release 0.2: t 0.05 is halfway up, 0.5; t 0.15
    // is halfway from 1 down to 0.5, 0.75; t 1.1 is halfway through the release, 0.25. The note
    // held for 0.05 s is let go at 0.5 and is at 0.25 after 0.1 s more. Before the note and after
    // its release the level is 0.
    struct Case {
        float held, t, level;
    } cases[] = {{1, 0, 0},         {1, 0.05f, 0.5f},      {1, 0.1f, 1},
                 {1, 0.15f, 0.75f}, {1, 0.5f, 0.5f},       {1, 1.1f, 0.25f},
                 {1, 1.2f, 0},      {0.05f, 0.15f, 0.25f}, {1, -1, 0}};
    for (const Case& c : cases)
        EXPECT_NEAR(AudioSynth::EnvelopeLevel(e, c.held, c.t), c.level, 1e-5f)
            << "held " << c.held << " t " << c.t;
}

TEST(AudioSynthTest, LoopsHaveTheirExactLengthAndWrapTheTail) {
    // The note runs from 0.9 s to 1.21 s with its release, in a loop of 1 s, so 0.21 s of it lies
    // past the end.
    SoundRecipe r{"loop", {Tone(Waveform::Square, 0.9f, 0.3f, 100)}, 1.0f, true};
    auto clip = AudioSynth::Render(r, 1000);
    // The samples are indexed directly below, so a wrong length has to end the test here.
    ASSERT_EQ(clip->sampleCount(), 1000u);
    float head = 0;
    // The first 150 samples lie within the 210 that wrap round, and before the release begins.
    for (int i = 0; i < 150; i++)
        head = std::max(head, std::fabs(clip->samples()[i]));
    EXPECT_GT(head, 0.3f);  // the part after the end sounds at the start
    r.loop = false;
    auto once = AudioSynth::Render(r, 1000);
    // Without the loop nothing wraps, and 0.05 s is long before the note starts.
    EXPECT_FLOAT_EQ(once->samples()[50], 0.0f);
}

TEST(AudioSynthTest, BadNotesAreNamedAndSkipped) {
    LogCapture log;
    SoundNote bad = Tone(Waveform::Sine, 0, 0.1f, -5);
    SoundNote good = Tone(Waveform::Sine, 0, 0.1f, 300);
    SoundNote nan = Tone(Waveform::Sine, std::nanf(""), 0.1f, 300);
    // The good note sits between the two bad ones: the messages must count places in the recipe,
    // skipped notes included, and one bad note must not silence the others.
    auto clip = AudioSynth::Render({"boom", {bad, good, nan}}, 8000);
    EXPECT_TRUE(log.Has(engine::LogLevel::Warning,
                        "sound 'boom', note 0: frequency is not positive; note skipped"));
    EXPECT_TRUE(log.AnyContaining("sound 'boom', note 2: start is negative or not a number"));
    EXPECT_GT(clip->peak(), 0.3f);

    auto loopless = AudioSynth::Render({"l", {good}, 0, true}, 8000);
    EXPECT_TRUE(log.Has(engine::LogLevel::Warning,
                        "sound 'l': a looping recipe needs a length; rendered once"));
    // A recipe with no notes still gives a clip, a silent one, so callers get no null here.
    auto empty = AudioSynth::Render({"e", {}}, 8000);
    EXPECT_EQ(empty->peak(), 0.0f);
    EXPECT_TRUE(log.AnyContaining("sound 'e' has no playable notes"));
}

// A clip made from a recipe knows its length before it is synthesised, and its samples, made on
// first use, are those of a fresh synthesis: plain, looping, with bad notes, empty.
TEST(AudioSynthTest, ALazyClipIsSynthesisedOnceOnFirstUseAsAFreshSynthesisWouldBe) {
    // The note ends at 0.36 s and the loop at 0.2 s, so the length known beforehand must be the
    // loop's, not the note's.
    SoundRecipe looped{"loop", {Tone(Waveform::Saw, 0.05f, 0.3f, 220, 440)}, 0.2f, true};
    SoundRecipe noisy{"noise",
                      {Tone(Waveform::Noise, 0, 0.1f, 3000), Tone(Waveform::Sine, 0, 0.1f, -1)}};
    noisy.seed = 7;
    const SoundRecipe recipes[] = {
        {"plain", {Tone(Waveform::Square, 0, 0.1f, 500), Tone(Waveform::Sine, 0.05f, 0.1f, 700)}},
        looped,
        noisy,
        {"loop without length", {Tone(Waveform::Triangle, 0, 0.1f, 300)}, 0, true},
        {"empty", {}},
    };
    for (const SoundRecipe& r : recipes) {
        LogCapture quiet;
        // The count runs on across tests, so only differences from this value mean anything.
        const auto before = AudioSynth::synthesisCount();
        auto lazy = engine::AudioClip::FromRecipe(r, 8000);
        auto fresh = AudioSynth::Render(r, 8000);
        // The one synthesis is the fresh render; making the lazy clip added none. This and the
        // next check must come before samples(), which does the work.
        EXPECT_EQ(AudioSynth::synthesisCount(), before + 1) << r.name;
        EXPECT_FALSE(lazy->synthesised()) << r.name;
        EXPECT_EQ(lazy->name(), r.name);
        EXPECT_EQ(lazy->sampleCount(), fresh->sampleCount()) << r.name;
        EXPECT_DOUBLE_EQ(lazy->length(), fresh->length()) << r.name;
        EXPECT_EQ(lazy->samples(), fresh->samples()) << r.name;
        EXPECT_TRUE(lazy->synthesised()) << r.name;
        lazy->samples();
        // One for the fresh render and one for the lazy clip; the second call to samples() reused
        // the first result.
        EXPECT_EQ(AudioSynth::synthesisCount(), before + 2) << r.name;
    }
}

TEST(AudioClipLibraryTest, SynthesisesOnceOnFirstUseAndNamesWhatIsMissing) {
    AudioClipLibrary lib(8000);
    lib.Register({"beep", {Tone(Waveform::Sine, 0, 0.1f, 500)}});
    EXPECT_TRUE(lib.Has("beep"));
    EXPECT_EQ(lib.builtCount(), 0);
    auto a = lib.Get("beep");
    auto b = lib.Get("beep");
    ASSERT_TRUE(a);
    // Both calls hand out the same clip, so the synthesis caused through b below also serves a.
    EXPECT_EQ(a, b);
    EXPECT_EQ(a->sampleRate(), 8000);
    // Handing the clip out synthesises nothing; its first samples do, once.
    EXPECT_EQ(lib.builtCount(), 0);
    EXPECT_GT(a->length(), 0.1);
    EXPECT_EQ(lib.builtCount(), 0);
    EXPECT_GT(b->peak(), 0.3f);
    a->samples();
    EXPECT_EQ(lib.builtCount(), 1);

    // A new recipe under the same name replaces the clip.
    lib.Register({"beep", {Tone(Waveform::Square, 0, 0.2f, 500)}});
    // The clip handed out earlier is not changed; whoever holds it keeps the old sound until
    // asking the library again.
    EXPECT_NE(lib.Get("beep"), a);

    LogCapture log;
    EXPECT_EQ(lib.Get("nothing"), nullptr);
    EXPECT_TRUE(log.Has(engine::LogLevel::Warning, "audio clip 'nothing' is not in the library"));
    lib.Register({"", {}});
    EXPECT_TRUE(log.AnyContaining("a recipe without a name was refused"));
    // Registering twice left one name, and neither the failed lookup nor the refused recipe added
    // another.
    EXPECT_EQ(lib.names(), std::vector<std::string>{"beep"});
}

}  // namespace
