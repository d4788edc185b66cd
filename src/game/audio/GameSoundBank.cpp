/*
 * Describes sound effects and two music loops as lists of notes and hands the resulting clips to
 * the players. Small helpers build notes, EffectRecipes, HomeTheme and BossTheme arrange them, and
 * Recipes joins the results. Register enters the recipes in the clip library by name, and both
 * Fill overloads call it before they look anything up, so a name must be spelled alike in the
 * recipe and at its lookup. Spawn creates a filled AudioManager unless the world already has one.
 * Recipes are built afresh on each call; only the name lists are kept.
 */
#include "game/audio/GameSoundBank.h"

#include <array>

#include "engine/audio/AudioSynth.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "game/audio/AudioManager.h"
#include "game/audio/SoundMasterController.h"
#include "game/core/KeepAlive.h"

namespace game {
namespace {

using engine::Envelope;
using engine::SoundNote;
using engine::SoundRecipe;
using engine::Waveform;
using W = Waveform;

// Sustain is a level, while the other three values are times.
Envelope Env(float attack, float decay, float sustain, float release) {
    return Envelope{attack, decay, sustain, release};
}

// Short percussive envelope and a held one.
const Envelope kBlip = Env(0.002f, 0.03f, 0.6f, 0.03f);
// Sinks to 0.3 soon after the attack, so a note speaks clearly and then makes room for the next.
const Envelope kPluck = Env(0.003f, 0.08f, 0.3f, 0.08f);
// Swells in more slowly and holds at 0.8, which suits long notes, glides and chords.
const Envelope kPad = Env(0.02f, 0.1f, 0.8f, 0.15f);

// The numbers are all floats, so swapping two of them compiles without a word: the order is start,
// duration, pitch, end pitch, volume. Duty and vibrato keep SoundNote's own defaults until the
// helpers below change them.
SoundNote Note(W wave, float start, float duration, float hz, float endHz = 0.0f,
               float volume = 0.5f, Envelope env = kBlip) {
    SoundNote n;
    n.wave = wave;
    n.start = start;
    n.duration = duration;
    n.frequency = hz;
    n.endFrequency = endHz;
    n.volume = volume;
    n.envelope = env;
    return n;
}

// MIDI numbers count semitones, so adding 12 doubles the frequency and adding 7 gives a fifth.
float Hz(int midi) {
    return engine::AudioSynth::NoteHz(midi);
}

// The name becomes the key in the clip library. Length and loop are left at SoundRecipe's
// defaults; recipes that repeat set them afterwards.
SoundRecipe Recipe(std::string name, std::vector<SoundNote> notes, std::uint32_t seed = 1) {
    SoundRecipe r;
    r.name = std::move(name);
    r.notes = std::move(notes);
    r.seed = seed;
    return r;
}

// Notes one after the other, `step` seconds apart.
std::vector<SoundNote> Arpeggio(W wave, std::initializer_list<int> midi, float step, float hold,
                                float volume, Envelope env = kPluck, float start = 0.0f) {
    std::vector<SoundNote> out;
    float t = start;
    for (int m : midi) {
        // A hold longer than the step makes notes overlap, a shorter one leaves gaps: OpenBox
        // holds 0.08 at a step of 0.06, RandomSFX 0.045 at 0.05.
        out.push_back(Note(wave, t, hold, Hz(m), 0.0f, volume, env));
        t += step;
    }
    return out;
}

// The parts are laid over each other, not end to end. Each note keeps its own start time, so a
// part that should come later must already carry its offset.
std::vector<SoundNote> Join(std::initializer_list<std::vector<SoundNote>> parts) {
    std::vector<SoundNote> out;
    for (const auto& p : parts)
        out.insert(out.end(), p.begin(), p.end());
    return out;
}

// Takes the note by value and returns the changed copy, so that calls can be nested inside an
// initialiser list.
SoundNote Vibrato(SoundNote n, float rate, float depth) {
    n.vibratoRate = rate;
    n.vibratoDepth = depth;
    return n;
}

// The effect recipes use this on square waves, whose tone changes with the width of the pulse.
SoundNote Duty(SoundNote n, float duty) {
    n.duty = duty;
    return n;
}

// A voice-like "yeah": a saw and two formant-ish sines gliding up and down.
std::vector<SoundNote> Cheer(float base) {
    // For a base of 260 the first saw rises from 260 to 390 and the second, starting at 0.18 as
    // the first ends, falls from 390 to 312. The sines last 0.38, the length of both saws
    // together, and move from 1040 to 1300 and from 1820 to 1560.
    return {
        Vibrato(Note(W::Saw, 0.0f, 0.18f, base, base * 1.5f, 0.25f, Env(0.02f, 0.05f, 0.8f, 0.1f)),
                6.0f, 0.3f),
        Vibrato(Note(W::Saw, 0.18f, 0.2f, base * 1.5f, base * 1.2f, 0.25f,
                     Env(0.005f, 0.05f, 0.8f, 0.15f)),
                6.0f, 0.4f),
        Note(W::Sine, 0.0f, 0.38f, base * 4.0f, base * 5.0f, 0.12f, Env(0.03f, 0.1f, 0.6f, 0.15f)),
        Note(W::Sine, 0.0f, 0.38f, base * 7.0f, base * 6.0f, 0.06f, Env(0.03f, 0.1f, 0.6f, 0.15f)),
    };
}

// Names must be unique, because Register skips a name that the library already has. A recipe added
// here also appears in EffectNames, and through it in AudioManager's sounds, with no second list
// to edit.
std::vector<SoundRecipe> EffectRecipes() {
    std::vector<SoundRecipe> r;
    r.push_back(Recipe("Click", {Duty(Note(W::Square, 0, 0.015f, 1800, 1200, 0.3f), 0.3f),
                                 Note(W::Noise, 0, 0.008f, 9000, 0, 0.1f, kBlip)}));
    // ButtonSound asks for this clip through its kSound, so the two spellings must stay equal.
    r.push_back(Recipe("button", {Note(W::Triangle, 0, 0.04f, 880, 660, 0.5f),
                                  Note(W::Sine, 0.02f, 0.04f, 1320, 0, 0.2f)}));
    // The second note enters at 0.06 as the first ends, five semitones higher (83 to 88), with a
    // quiet sine an octave above it at 100.
    r.push_back(
        Recipe("Diamon", {Duty(Note(W::Square, 0, 0.06f, Hz(83), 0, 0.2f), 0.25f),
                          Duty(Note(W::Square, 0.06f, 0.18f, Hz(88), 0, 0.2f, kPluck), 0.25f),
                          Note(W::Sine, 0.06f, 0.18f, Hz(100), 0, 0.1f, kPluck)}));
    r.push_back(Recipe("MagnetCollect",
                       {Vibrato(Note(W::Sine, 0, 0.22f, 400, 1600, 0.4f, kPad), 18.0f, 0.5f),
                        Note(W::Triangle, 0.05f, 0.2f, 800, 2400, 0.15f, kPad)}));
    // The four notes start at 0, 0.05, 0.1 and 0.15, so the held sine at 0.2 follows in step and
    // repeats the top note, 96.
    r.push_back(
        Recipe("KeyCollect", Join({Arpeggio(W::Triangle, {84, 88, 91, 96}, 0.05f, 0.05f, 0.4f),
                                   {Note(W::Sine, 0.2f, 0.25f, Hz(96), 0, 0.2f, kPad)}})));
    // The faint square line doubles the sine line an octave higher: 79 and 84 become 91 and 96.
    r.push_back(Recipe("LetterColect", Join({Arpeggio(W::Sine, {79, 84}, 0.07f, 0.08f, 0.45f),
                                             Arpeggio(W::Square, {91, 96}, 0.07f, 0.05f, 0.06f)})));
    // Three steps of 0.12 end at 0.36, where the final chord enters. The bass note lasts 0.86,
    // that is 0.36 + 0.5, so it stops together with the chord.
    r.push_back(
        Recipe("Win", Join({Arpeggio(W::Square, {72, 76, 79}, 0.12f, 0.1f, 0.15f),
                            {Duty(Note(W::Square, 0.36f, 0.5f, Hz(84), 0, 0.15f, kPad), 0.25f),
                             Note(W::Triangle, 0.36f, 0.5f, Hz(76), 0, 0.25f, kPad),
                             Note(W::Triangle, 0.36f, 0.5f, Hz(79), 0, 0.2f, kPad),
                             Note(W::Triangle, 0.0f, 0.86f, Hz(48), 0, 0.3f, kPad)}})));
    r.push_back(Recipe("Yeah", Cheer(260)));
    r.push_back(Recipe("YeahMale", Cheer(150)));
    r.push_back(Recipe("YeahFemale", Cheer(330)));
    // The noise ends at 0.25, half way through the falling tone, which finishes alone.
    r.push_back(Recipe("Die",
                       {Duty(Note(W::Square, 0, 0.5f, 600, 70, 0.3f, kPad), 0.4f),
                        Note(W::Noise, 0, 0.25f, 2000, 200, 0.2f, kPluck)},
                       7));
    r.push_back(Recipe("JumpFire", {Duty(Note(W::Square, 0, 0.12f, 300, 700, 0.25f), 0.5f),
                                    Note(W::Noise, 0, 0.06f, 3000, 800, 0.05f)}));
    r.push_back(Recipe("JumpIce", {Note(W::Triangle, 0, 0.12f, 420, 950, 0.45f),
                                   Note(W::Sine, 0.04f, 0.12f, 1900, 2600, 0.12f, kPluck)}));
    r.push_back(
        Recipe("jump", {Vibrato(Note(W::Sine, 0, 0.3f, 180, 900, 0.5f, kPluck), 14.0f, 1.5f),
                        Note(W::Triangle, 0, 0.08f, 90, 60, 0.3f)}));
    // The tone at 0.4 begins just before the rumble ends at 0.45, so the two overlap and no gap is
    // heard.
    r.push_back(Recipe("OpenDoor",
                       {Note(W::Noise, 0, 0.45f, 180, 0, 0.25f, kPad),
                        Note(W::Saw, 0, 0.45f, 110, 160, 0.15f, kPad),
                        Note(W::Triangle, 0.4f, 0.15f, Hz(72), 0, 0.25f, kPluck)},
                       3));
    // The noise and the low sine strike together at 0.25, shortly before the saw runs out at 0.3.
    r.push_back(Recipe("CloseDoor",
                       {Note(W::Saw, 0, 0.3f, 160, 90, 0.15f, kPad),
                        Note(W::Noise, 0.25f, 0.1f, 400, 0, 0.4f, kPluck),
                        Note(W::Sine, 0.25f, 0.15f, 120, 50, 0.5f, kPluck)},
                       4));
    // The square notes last 0.08 and start 0.09 apart, which leaves 0.01 between them and keeps
    // them distinct.
    r.push_back(Recipe("BreakCage",
                       {Note(W::Noise, 0, 0.3f, 5000, 1500, 0.35f, kPluck),
                        Duty(Note(W::Square, 0, 0.08f, 900, 0, 0.15f), 0.2f),
                        Duty(Note(W::Square, 0.09f, 0.08f, 1200, 0, 0.12f), 0.2f),
                        Duty(Note(W::Square, 0.18f, 0.1f, 700, 0, 0.1f), 0.2f)},
                       5));
    r.push_back(Recipe("pushbutton", {Duty(Note(W::Square, 0, 0.04f, 220, 180, 0.3f), 0.5f),
                                      Note(W::Noise, 0, 0.01f, 6000, 0, 0.15f)}));
    // Two short clicks frame the tone, which fills the time from 0.02 to 0.14 exactly.
    r.push_back(Recipe("GatCan",
                       {Note(W::Noise, 0, 0.02f, 4000, 0, 0.3f),
                        Note(W::Triangle, 0.02f, 0.12f, 330, 250, 0.4f, kPluck),
                        Note(W::Noise, 0.14f, 0.02f, 3000, 0, 0.25f)},
                       6));
    r.push_back(Recipe("SpikeBreak",
                       {Note(W::Noise, 0, 0.3f, 7000, 1200, 0.4f, kPluck),
                        Note(W::Triangle, 0, 0.1f, 1500, 900, 0.15f)},
                       8));
    r.push_back(Recipe("Boss_Lv10_JumpDown",
                       {Note(W::Sine, 0, 0.4f, 130, 38, 0.7f, kPluck),
                        Note(W::Noise, 0, 0.2f, 500, 120, 0.35f, kPluck)},
                       9));
    // The two sines cross: one climbs from 600 to 1200 while the other drops from 1200 to 600.
    r.push_back(Recipe("PlayerSwap", {Note(W::Sine, 0, 0.15f, 600, 1200, 0.35f, kPad),
                                      Note(W::Sine, 0, 0.15f, 1200, 600, 0.25f, kPad)}));
    // The arpeggio is given a start of 0.1, so its first note slips in under the end of the noise
    // burst at 0.12.
    r.push_back(Recipe(
        "OpenBox",
        Join({{Note(W::Noise, 0, 0.12f, 2500, 800, 0.2f, kPluck)},
              Arpeggio(W::Triangle, {72, 76, 79, 84, 88}, 0.06f, 0.08f, 0.35f, kPluck, 0.1f)}),
        10));
    r.push_back(Recipe(
        "BoxAppear", Join({{Note(W::Sine, 0, 0.25f, 200, 800, 0.35f, kPad)},
                           Arpeggio(W::Sine, {96, 100, 103}, 0.05f, 0.05f, 0.12f, kPluck, 0.2f)})));
    // 88 and 95 are seven semitones apart, so the tones after the burst form a fifth.
    r.push_back(Recipe("OpenCard",
                       {Note(W::Noise, 0, 0.12f, 6000, 2000, 0.2f, kPluck),
                        Note(W::Triangle, 0.1f, 0.25f, Hz(88), 0, 0.3f, kPluck),
                        Note(W::Sine, 0.1f, 0.25f, Hz(95), 0, 0.12f, kPluck)},
                       11));
    {
        // Ticks of a wheel slowing down.
        std::vector<SoundNote> ticks;
        // The gap grows by 12 percent after each tick: 0.06, 0.0672, 0.0753 and so on. The last of
        // the 12 ticks falls at about 1.24, after a gap of about 0.19.
        float t = 0.0f, gap = 0.06f;
        for (int i = 0; i < 12; i++) {
            ticks.push_back(Duty(Note(W::Square, t, 0.008f, 1500, 0, 0.25f), 0.3f));
            t += gap;
            gap *= 1.12f;
        }
        r.push_back(Recipe("Spin", std::move(ticks)));
    }
    r.push_back(Recipe("RandomSFX", Arpeggio(W::Square, {72, 79, 76, 84, 74, 81, 77, 86, 79, 88},
                                             0.05f, 0.045f, 0.15f, kBlip)));
    // The triangle line runs an octave below the square one in the same rhythm. Five steps of 0.07
    // end at 0.35, where the closing sine enters.
    r.push_back(Recipe("LevelUp",
                       Join({Arpeggio(W::Square, {72, 76, 79, 84, 88}, 0.07f, 0.07f, 0.15f, kPluck),
                             Arpeggio(W::Triangle, {60, 64, 67, 72, 76}, 0.07f, 0.1f, 0.3f, kPluck),
                             {Note(W::Sine, 0.35f, 0.3f, Hz(91), 0, 0.2f, kPad)}})));
    r.push_back(Recipe("StartAttack",
                       {Note(W::Noise, 0, 0.18f, 1500, 6000, 0.25f, kPluck),
                        Note(W::Saw, 0, 0.2f, 220, 90, 0.3f, kPluck)},
                       12));
    r.push_back(
        Recipe("EnemyYeah", {Vibrato(Note(W::Saw, 0, 0.3f, 110, 150, 0.35f, kPad), 8.0f, 0.6f),
                             Note(W::Square, 0, 0.3f, 55, 70, 0.15f, kPad)}));
    r.push_back(Recipe("EnemyDead",
                       {Duty(Note(W::Square, 0, 0.35f, 420, 50, 0.3f, kPad), 0.3f),
                        Note(W::Noise, 0.05f, 0.3f, 1200, 150, 0.25f, kPluck)},
                       13));
    // Looping level sounds, played at a volume that follows the motion or switched on screen:
    // a saw's or blade's whirr, a conveyor's or lava fall's rumble, the furniture's rolling,
    // turning and rattling.
    auto loop = [](SoundRecipe recipe, float seconds) {
        // The length is set explicitly because it decides when the pattern comes round again,
        // whatever silence follows the last note.
        recipe.length = seconds;
        recipe.loop = true;
        return recipe;
    };
    r.push_back(loop(Recipe("SawLoop",
                            {Vibrato(Note(W::Saw, 0, 1.0f, 420, 0, 0.12f, kPad), 30.0f, 0.8f),
                             Note(W::Noise, 0, 1.0f, 3000, 0, 0.05f, kPad)},
                            14),
                     1.0f));
    r.push_back(loop(Recipe("FlowLoop",
                            {Note(W::Noise, 0, 1.5f, 400, 0, 0.12f, kPad),
                             Vibrato(Note(W::Triangle, 0, 1.5f, 70, 0, 0.12f, kPad), 2.0f, 0.3f)},
                            15),
                     1.5f));
    r.push_back(loop(Recipe("BoxRoll",
                            {Note(W::Noise, 0, 0.5f, 300, 260, 0.25f, kPad),
                             Note(W::Triangle, 0, 0.5f, 55, 60, 0.3f, kPad)},
                            31),
                     0.5f));
    // The ticks fall at 0, 0.25, 0.5 and 0.75, so with a length of 1.0 the first tick of the next
    // round keeps the same spacing.
    r.push_back(loop(
        Recipe("WheelTurn", Join({{Note(W::Saw, 0, 1.0f, 70, 70, 0.12f, kPad)},
                                  Arpeggio(W::Square, {40, 40, 40, 40}, 0.25f, 0.03f, 0.12f)})),
        1.0f));
    // The last burst ends at 0.26, and the length of 0.3 adds a short rest before the pattern
    // repeats.
    r.push_back(loop(Recipe("ChainRattle",
                            {Note(W::Noise, 0, 0.05f, 3000, 2000, 0.2f, kBlip),
                             Note(W::Noise, 0.12f, 0.05f, 2600, 1800, 0.18f, kBlip),
                             Note(W::Noise, 0.21f, 0.05f, 3400, 2200, 0.2f, kBlip)},
                            32),
                     0.3f));
    return r;
}

struct Chord {
    int root;  // MIDI
    bool minor;
};

// Steps through root, third, fifth and octave; only the third differs between major and minor. For
// A minor (root 45) index 2 gives 52. The index wraps after 3 but must not be negative.
int ChordTone(const Chord& c, int index) {
    static constexpr std::array<int, 4> kMajor{0, 4, 7, 12};
    static constexpr std::array<int, 4> kMinor{0, 3, 7, 12};
    return c.root + (c.minor ? kMinor : kMajor)[index % 4];
}

// Melody lines are eighth notes, 0 = rest; a note is held through the rests after it.
void AddMelody(std::vector<SoundNote>& out, const std::vector<int>& line, float eighth, W wave,
               float volume, float duty) {
    for (std::size_t i = 0; i < line.size(); i++) {
        // Rests are passed over here because the note before them has already counted them into
        // its length.
        if (line[i] == 0) continue;
        std::size_t j = i + 1;
        while (j < line.size() && line[j] == 0)
            j++;
        // Only 85 percent of the time is held, so repeated notes stay separate. In the home theme
        // the opening 76 with one rest after it lasts 2 x 0.25 x 0.85 = 0.425 s.
        float held = static_cast<float>(j - i) * eighth * 0.85f;
        SoundNote n = Note(wave, static_cast<float>(i) * eighth, held, Hz(line[i]), 0, volume,
                           Env(0.01f, 0.08f, 0.6f, 0.08f));
        n.duty = duty;
        out.push_back(n);
    }
}

SoundRecipe HomeTheme() {
    // 120 bpm, four bars: C - Am - F - G.
    const float eighth = 0.25f;
    // The bass roots as MIDI numbers, one chord a bar; the flag marks the minor one.
    const std::array<Chord, 4> chords{{{48, false}, {45, true}, {41, false}, {43, false}}};
    std::vector<SoundNote> n;
    for (int bar = 0; bar < 4; bar++) {
        const Chord& c = chords[bar];
        // Eight eighths make a bar of 2 s, so the bars start at 0, 2, 4 and 6.
        float t0 = bar * 8 * eighth;
        for (int q = 0; q < 4; q++) {  // bass on the beats: root, root, fifth, root
            // Seven semitones above the root is the fifth in major and minor alike, so no chord
            // check is needed. The first bar plays 48, 48, 55, 48.
            int midi = q == 2 ? c.root + 7 : c.root;
            n.push_back(Note(W::Triangle, t0 + q * 2 * eighth, 0.4f, Hz(midi), 0, 0.35f, kPluck));
        }
        // Goes up the chord and back down. Over C, with the two octaves added below, it plays 72,
        // 76, 79, 84, 79, 76, 72, 76.
        static constexpr std::array<int, 8> kArp{0, 1, 2, 3, 2, 1, 0, 1};
        for (int e = 0; e < 8; e++) {  // arpeggio two octaves up
            SoundNote a = Note(W::Square, t0 + e * eighth, 0.12f, Hz(ChordTone(c, kArp[e]) + 24), 0,
                               0.05f, kPluck);
            a.duty = 0.25f;
            n.push_back(a);
            if (e % 2 == 1)  // hi-hat on the off-beats
                n.push_back(Note(W::Noise, t0 + e * eighth, 0.01f, 9000, 0, 0.05f,
                                 Env(0.001f, 0.01f, 0.3f, 0.03f)));
        }
    }
    // Four rows of eight entries, one row per bar. The count must stay at 32, or the melody no
    // longer lines up with the chords and the loop length.
    AddMelody(n, {76, 0,  79, 0, 84, 83, 79, 0,   //
                  81, 0,  76, 0, 72, 74, 76, 0,   //
                  77, 0,  81, 0, 84, 81, 77, 76,  //
                  74, 76, 79, 0, 83, 0,  81, 79},
              eighth, W::Triangle, 0.3f, 0.5f);
    SoundRecipe r = Recipe("BG", std::move(n), 21);
    // 32 eighths of 0.25 s give a loop of 8 s, exactly the four bars, so the repeat lands on the
    // beat.
    r.length = 32 * eighth;
    r.loop = true;
    return r;
}

SoundRecipe BossTheme() {
    // 140 bpm, four bars: Am - F - G - E.
    const float eighth = 60.0f / 140.0f / 2.0f;
    // The last chord is E major, whose third appears in the melody as 80 and leads back to the A
    // minor of the first bar.
    const std::array<Chord, 4> chords{{{45, true}, {41, false}, {43, false}, {40, false}}};
    std::vector<SoundNote> n;
    for (int bar = 0; bar < 4; bar++) {
        const Chord& c = chords[bar];
        float t0 = bar * 8 * eighth;
        for (int e = 0; e < 8; e++) {
            // The last eighth of each bar jumps up an octave, in the first bar from 45 to 57, to
            // push into the next chord.
            int midi = e == 7 ? c.root + 12 : c.root;
            n.push_back(
                Note(W::Saw, t0 + e * eighth, eighth * 0.6f, Hz(midi - 12 + 12), 0, 0.16f, kPluck));
        }
        for (int q = 0; q < 4; q++) {
            float t = t0 + q * 2 * eighth;
            // A fast drop from 150 to 45 serves as the drum on each beat.
            n.push_back(Note(W::Sine, t, 0.1f, 150, 45, 0.55f, Env(0.001f, 0.05f, 0.5f, 0.05f)));
            // The second and fourth beats add noise and a short tone on top of that drum, as a
            // backbeat.
            if (q % 2 == 1) {
                n.push_back(Note(W::Noise, t, 0.06f, 7000, 0, 0.18f, kPluck));
                n.push_back(Note(W::Triangle, t, 0.05f, 220, 160, 0.15f, kPluck));
            }
        }
        // Odd eighths lie between the beats, so these faint ticks alternate with the drum.
        for (int e = 1; e < 8; e += 2)
            n.push_back(Note(W::Noise, t0 + e * eighth, 0.008f, 10000, 0, 0.04f,
                             Env(0.001f, 0.01f, 0.3f, 0.02f)));
    }
    // Like the home melody, 32 entries for the four bars.
    AddMelody(n, {69, 0, 72, 69, 76, 0, 74, 72,  //
                  72, 0, 69, 72, 77, 0, 76, 72,  //
                  71, 0, 74, 71, 79, 0, 77, 74,  //
                  76, 0, 75, 76, 80, 0, 76, 71},
              eighth, W::Square, 0.1f, 0.5f);
    SoundRecipe r = Recipe("BossBG", std::move(n), 22);
    // An eighth is 60 / 140 / 2, about 0.214 s, so the loop lasts about 6.86 s.
    r.length = 32 * eighth;
    r.loop = true;
    return r;
}

}  // namespace

const std::vector<std::string>& GameSoundBank::EffectNames() {
    // The recipes are built once, on the first call, just to read their names; later calls return
    // the same list. The looping level sounds are included, the two music themes are not.
    static const std::vector<std::string> names = [] {
        std::vector<std::string> out;
        for (const SoundRecipe& r : EffectRecipes())
            out.push_back(r.name);
        return out;
    }();
    return names;
}

const std::vector<std::string>& GameSoundBank::TrackNames() {
    // These must match the names given to the recipes in HomeTheme and BossTheme, since Fill looks
    // the tracks up by them.
    static const std::vector<std::string> names{"BG", "BossBG"};
    return names;
}

std::vector<SoundRecipe> GameSoundBank::Recipes() {
    std::vector<SoundRecipe> out = EffectRecipes();
    out.push_back(HomeTheme());
    out.push_back(BossTheme());
    return out;
}

void GameSoundBank::Register(engine::AudioClipLibrary& library) {
    // A clip already in the library under the same name is kept, so repeated calls are harmless
    // and a clip registered earlier takes precedence. The recipes can be moved out because Recipes
    // returns a fresh list.
    for (SoundRecipe& r : Recipes())
        if (!library.Has(r.name)) library.Register(std::move(r));
}

void GameSoundBank::Fill(AudioManager& manager, engine::AudioClipLibrary& library) {
    Register(library);
    // Cleared first, so filling the same manager twice leaves no duplicates; entries added by hand
    // are lost.
    manager.sounds.clear();
    for (const std::string& name : EffectNames())
        manager.sounds.push_back({name, {library.Get(name)}});
    manager.tracks.clear();
    for (const std::string& name : TrackNames())
        manager.tracks.push_back({name, library.Get(name)});
}

void GameSoundBank::Fill(SoundMasterController& c, engine::AudioClipLibrary& library) {
    Register(library);
    c.menuClick = library.Get("Click");
    c.menuPopup = library.Get("BoxAppear");
    c.menuCheck = library.Get("button");
    c.screenChange = library.Get("PlayerSwap");
    // The map and the game share one track, so both fields get the clip of the same name.
    c.bkgMusicMap = library.Get("BG");
    c.bkgMusicGame = library.Get("BG");
    c.winCoins = library.Get("Diamon");
    c.winLevel = library.Get("Win");
    c.looseLevel = library.Get("Die");
    c.makeBomb = library.Get("SpikeBreak");
    c.getStar = library.Get("KeyCollect");
    c.buy = library.Get("OpenBox");
    c.leftMoves5 = library.Get("pushbutton");
    c.leftSeconds10 = library.Get("Spin");
    c.good = library.Get("Yeah");
    c.dropItem = library.Get("GatCan");
}

AudioManager& GameSoundBank::Spawn(engine::World& world, engine::AudioClipLibrary& library) {
    // A player that already exists is returned as it is, without being filled again from the
    // library passed in.
    if (AudioManager* live = world.FindObjectOfType<AudioManager>()) return *live;
    world.BeginBuild();
    engine::GameObject& object = world.CreateObject("AudioManager");
    // Added so that AudioManager::Awake finds a source for its effects; otherwise it would log a
    // warning and add one itself.
    object.AddComponent<engine::AudioSource>().SetPlayOnAwake(false);
    object.AddComponent<KeepAlive>();
    AudioManager& manager = object.AddComponent<AudioManager>();
    // Done inside the build, so the sound and track lists are complete before the caller receives
    // the manager.
    Fill(manager, library);
    world.EndBuild();
    return manager;
}

}  // namespace game
