// Sources, the listener and the null backend, in a real World stepped frame by frame.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
#include <cstdlib>

#include "engine/audio/AudioDeviceScope.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/audio/SdlAudioBackend.h"
#include "engine/base/Log.h"
#include "engine/scene/World.h"
#include "engine/time/HeadlessRunner.h"

namespace {

using engine::AudioClip;
using engine::AudioClipPtr;
using engine::AudioEvent;
using engine::AudioListener;
using engine::AudioMixer;
using engine::AudioSource;
using engine::World;

// Six of these frames make 0.1 s and thirty make 0.5 s; the frame counts in the tests are chosen
// from that.
constexpr double kFrame = 1.0 / 60.0;

// Half-amplitude 50 Hz tone. At the default rate a cycle is 20 samples and 0.5 s makes 500; a
// fraction of a sample is cut off.
AudioClipPtr Sine(const std::string& name, double seconds, int rate = 1000) {
    std::vector<float> s(static_cast<std::size_t>(seconds * rate));
    for (std::size_t i = 0; i < s.size(); i++)
        s[i] = 0.5f * std::sin(2.0f * 3.14159265f * 50.0f * static_cast<float>(i) / rate);
    return AudioClip::FromSamples(name, std::move(s), rate);
}

// AudioMixer is static state shared by all the tests, so it is reset on both sides of each one.
// The world is a member and is destroyed after TearDown, so its sources go away when the mixer has
// already been reset.
class AudioSourceTest : public ::testing::Test {
protected:
    void SetUp() override { AudioMixer::Reset(); }
    void TearDown() override { AudioMixer::Reset(); }

    // Play-on-awake is turned off before the build ends, so a sound starts only when the test asks
    // for it; exact play counts depend on this. The world owns the source, and the reference lasts
    // until its object is destroyed.
    AudioSource& MakeSource(AudioClipPtr clip, bool loop = false) {
        world.BeginBuild();
        auto& s = world.CreateObject("speaker").AddComponent<AudioSource>(std::move(clip), loop);
        s.SetPlayOnAwake(false);
        world.EndBuild();
        return s;
    }
    void Frames(int n) {
        for (int i = 0; i < n; i++)
            world.Frame(kFrame);
    }
    // Only for use while the null backend is in place: nullBackend() is null as long as a real
    // device is open, and this dereferences it unchecked.
    engine::NullAudioBackend& device() { return *AudioMixer::nullBackend(); }
    // Peak of the next `frames` rendered by the null device.
    int Loudness(int frames = 200) {
        // Renders at 1000 Hz, the default rate of Sine, so the default 200 frames are 0.2 s and 20
        // frames are one full cycle, enough to meet a crest. It hears the whole device, not one
        // source.
        int peak = 0;
        for (auto v : device().voices().Render(frames, 1000))
            peak = std::max(peak, std::abs(static_cast<int>(v)));
        return peak;
    }

    World world;
};

TEST_F(AudioSourceTest, PlayAdvancesWithTimeAndEndsAtTheClipsEnd) {
    AudioSource& s = MakeSource(Sine("tone", 0.5));
    s.Play();
    EXPECT_TRUE(s.isPlaying());
    Frames(15);
    EXPECT_NEAR(s.time(), 0.25, 1e-6);
    // The clip lasts 30 frames. Checking at 29 and then at 31 keeps the rounding of the summed
    // frame times from deciding the result.
    Frames(14);
    EXPECT_TRUE(s.isPlaying());
    Frames(2);
    EXPECT_FALSE(s.isPlaying());
    EXPECT_EQ(AudioMixer::log().PlayCount("tone"), 1);
    EXPECT_TRUE(AudioMixer::Voices().empty());

    // Looping goes on and wraps round; Play again restarts from the beginning.
    s.SetLoop(true);
    s.Play();
    Frames(40);
    EXPECT_TRUE(s.isPlaying());
    // 40 frames are 0.667 s; less one round of 0.5 s, that leaves 0.167 s into the second.
    EXPECT_NEAR(s.time(), 40 * kFrame - 0.5, 1e-6);
    s.Play();
    EXPECT_DOUBLE_EQ(s.time(), 0.0);
    // The restart replaces the voice that was sounding; a second one would play the clip over
    // itself.
    EXPECT_EQ(AudioMixer::Voices().size(), 1u);
    // Ending the loop plays the rest of this round, then stops.
    Frames(6);
    s.SetLoop(false);
    // With the 6 frames before, this is frame 29 of a 30-frame round, so the source must still
    // play; two more take it past the end.
    Frames(23);
    EXPECT_TRUE(s.isPlaying());
    Frames(2);
    EXPECT_FALSE(s.isPlaying());
}

TEST_F(AudioSourceTest, PauseHoldsThePositionAndStopEndsEverything) {
    AudioSource& s = MakeSource(Sine("tone", 2.0));
    s.Play();
    s.PlayOneShot(Sine("blip", 1.0));
    Frames(6);
    s.Pause();
    EXPECT_FALSE(s.isPlaying());
    // The silence covers the one-shot as well, because the peak is taken over all voices of the
    // device.
    EXPECT_EQ(Loudness(), 0);
    Frames(30);
    // Still the 0.1 s from before the pause: the 30 frames in between did not count.
    EXPECT_NEAR(s.time(), 0.1, 1e-6);
    s.UnPause();
    Frames(6);
    EXPECT_NEAR(s.time(), 0.2, 1e-6);
    EXPECT_EQ(s.oneShotCount(), 1);
    s.Stop();
    EXPECT_FALSE(s.isPlaying());
    EXPECT_EQ(s.oneShotCount(), 0);
    EXPECT_EQ(device().voices().voiceCount(), 0u);
    // One Stop for the clip's voice and one for the one-shot. Pausing must log none, or the count
    // would be higher.
    EXPECT_EQ(AudioMixer::log().Count(AudioEvent::Stop), 2);
}

TEST_F(AudioSourceTest, OneShotsOverlapAndFollowTheSourcesVolumeAndMute) {
    // The source has no clip of its own: one-shots bring theirs, and they alone make isPlaying()
    // true.
    AudioSource& s = MakeSource(nullptr);
    auto blip = Sine("blip", 0.2);
    s.PlayOneShot(blip);
    s.PlayOneShot(blip, 0.5f);
    EXPECT_EQ(s.oneShotCount(), 2);
    EXPECT_TRUE(s.isPlaying());
    EXPECT_EQ(AudioMixer::log().OneShotCount("blip"), 2);
    auto voices = AudioMixer::Voices();
    ASSERT_EQ(voices.size(), 2u);
    EXPECT_FLOAT_EQ(voices[1].gain, 0.5f);

    s.SetVolume(0.4f);  // also the one-shots already sounding
    EXPECT_FLOAT_EQ(device().voices().Find(voices[0].id)->gain, 0.4f);
    // The one-shot's own scale times the source's volume: 0.5 * 0.4 = 0.2. Finding the voices by
    // their earlier ids shows they were changed in place, not restarted.
    EXPECT_FLOAT_EQ(device().voices().Find(voices[1].id)->gain, 0.2f);
    EXPECT_GT(Loudness(20), 0);
    s.SetMute(true);
    EXPECT_TRUE(s.isPlaying());  // muted sound still plays, silently
    EXPECT_EQ(Loudness(20), 0);
    s.SetMute(false);
    // 13 frames are about 0.217 s, just past the 0.2 s blips, which ran on while muted.
    Frames(13);
    EXPECT_FALSE(s.isPlaying());
    EXPECT_EQ(s.oneShotCount(), 0);
}

TEST_F(AudioSourceTest, DisabledSourcesStopAndPlayOnEnable) {
    engine::LogCapture log;
    AudioSource& s = MakeSource(Sine("hum", 1.0), true);
    // Set after the build, so it does not start the source now; it matters for the enabling
    // further down.
    s.SetPlayOnAwake(true);
    s.Play();
    s.SetEnabled(false);
    EXPECT_FALSE(s.isPlaying());
    s.Play();
    s.PlayOneShot(Sine("blip", 0.1));
    EXPECT_FALSE(s.isPlaying());
    EXPECT_TRUE(
        log.Has(engine::LogLevel::Warning,
                "AudioSource on 'speaker': Play ignored, the source is disabled or inactive"));
    s.SetEnabled(true);  // plays on enabling
    EXPECT_TRUE(s.isPlaying());
    s.gameObject().SetActive(false);
    EXPECT_FALSE(s.isPlaying());
    // Active again, so that the warning checked next comes from the missing clip and not from an
    // inactive source.
    s.gameObject().SetActive(true);
    s.PlayOneShot(nullptr);
    EXPECT_TRUE(
        log.Has(engine::LogLevel::Warning, "AudioSource on 'speaker': PlayOneShot without a clip"));

    // A different clip stops the one playing; destroying the source ends its voices.
    s.SetClip(Sine("other", 1.0));
    EXPECT_FALSE(s.isPlaying());
    s.Play();
    world.Destroy(s.gameObject());
    // The destruction is checked after a frame has run. s refers to a destroyed component from
    // here on and must not be used.
    Frames(1);
    EXPECT_TRUE(AudioMixer::Voices().empty());
}

TEST_F(AudioSourceTest, ListenerPauseHoldsEverythingAndVolumeScalesTheDevice) {
    AudioSource& s = MakeSource(Sine("music", 3.0), true);
    s.Play();
    Frames(6);
    AudioListener::SetPause(true);
    EXPECT_TRUE(s.isPlaying());  // paused by the listener, not by the source
    EXPECT_EQ(Loudness(), 0);
    Frames(60);
    EXPECT_NEAR(s.time(), 0.1, 1e-6);

    // One-shots during the pause are dropped, a Play starts paused.
    s.PlayOneShot(Sine("blip", 0.1));
    EXPECT_EQ(s.oneShotCount(), 0);
    EXPECT_EQ(AudioMixer::log().Count(AudioEvent::Dropped), 1);
    // A second object in the same world; s must stay valid while it is added, since both are read
    // below.
    AudioSource& late = MakeSource(Sine("late", 1.0));
    late.Play();
    Frames(30);
    EXPECT_DOUBLE_EQ(late.time(), 0.0);

    AudioListener::SetPause(false);
    // Both move by the same 0.1 s: the music from 0.1 to 0.2, the late clip from 0 to 0.1.
    Frames(6);
    EXPECT_NEAR(s.time(), 0.2, 1e-6);
    EXPECT_NEAR(late.time(), 0.1, 1e-6);
    EXPECT_GT(Loudness(), 0);

    s.SetVolume(0.8f);
    AudioListener::SetVolume(0.5f);
    auto voices = AudioMixer::Voices();
    // The mixer's list holds the source's own gain; the listener's volume is multiplied in only at
    // the device, 0.8 * 0.5 = 0.4.
    EXPECT_FLOAT_EQ(voices[0].gain, 0.8f);
    EXPECT_FLOAT_EQ(device().voices().Find(voices[0].id)->gain, 0.4f);
    // A volume that is not a number becomes full volume; it neither keeps the 0.5 nor reaches the
    // gains.
    AudioListener::SetVolume(std::nanf(""));
    EXPECT_FLOAT_EQ(AudioListener::volume(), 1.0f);
}

TEST_F(AudioSourceTest, HeadlessRunsOpenNoAudioDevice) {
    AudioSource& s = MakeSource(Sine("tone", 0.3), true);
    s.Play();
    s.PlayOneShot(Sine("blip", 0.1));
    engine::HeadlessRunner(world).Step(120);
    EXPECT_TRUE(s.isPlaying());
    EXPECT_FALSE(AudioMixer::deviceOpen());
    EXPECT_STREQ(AudioMixer::backend().name(), "null");
    // SDL reports no audio subsystem at all, which also needs every earlier test in the process to
    // have closed its own.
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
}

// The window run's backend, on SDL's dummy driver (no sound card is touched).
TEST_F(AudioSourceTest, TheDeviceTakesOverWhatPlaysAndClosesCleanly) {
    // Must come before the device is opened, because SDL picks its driver when audio is
    // initialised. The variable stays set for the rest of the process.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    AudioSource& s = MakeSource(Sine("tone", 2.0), true);
    s.Play();
    Frames(6);
    engine::LogCapture log;
    {
        // Opens the device here and closes it at the end of the block, also when the skip below
        // returns early. The sdl pointer is good only inside the block.
        engine::AudioDeviceScope audio;
        if (!audio.opened()) GTEST_SKIP() << "SDL dummy audio driver unavailable";
        EXPECT_TRUE(AudioMixer::deviceOpen());
        EXPECT_NE(SDL_WasInit(SDL_INIT_AUDIO), 0u);
        EXPECT_EQ(AudioMixer::nullBackend(), nullptr);
        EXPECT_TRUE(log.Has("audio: sound device open"));
        auto* sdl = dynamic_cast<engine::SdlAudioBackend*>(&AudioMixer::backend());
        ASSERT_NE(sdl, nullptr);
        EXPECT_EQ(sdl->voiceCount(), 1u);  // the music that was already playing moved over
        s.PlayOneShot(Sine("blip", 0.1));
        EXPECT_EQ(AudioMixer::Voices().size(), 2u);
        EXPECT_EQ(sdl->voiceCount(), 2u);
    }
    EXPECT_FALSE(AudioMixer::deviceOpen());
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
    // Asserted, not expected, because device() on the next line dereferences it.
    ASSERT_NE(AudioMixer::nullBackend(), nullptr);
    EXPECT_EQ(device().voices().voiceCount(), 2u);  // moved back, still playing
    EXPECT_TRUE(s.isPlaying());
}

TEST(AudioLogTest, CountersOutliveTheEntryList) {
    engine::AudioLog log;
    // Ten more than the list can hold, so entries must be dropped while the counts go on.
    for (std::size_t i = 0; i < engine::AudioLog::kMaxEntries + 10; i++)
        log.Record({AudioEvent::OneShot, "Click", "ui", 1.0f, false, 0.0, 0});
    log.Record({AudioEvent::Play, "BG", "music", 0.7f, true, 1.0, 60});
    EXPECT_EQ(log.entries().size(), engine::AudioLog::kMaxEntries);
    EXPECT_EQ(log.OneShotCount("Click"), static_cast<int>(engine::AudioLog::kMaxEntries + 10));
    EXPECT_EQ(log.PlayCount("BG"), 1);
    // The newest entry is found although the list is full. A kind that was never recorded gives
    // null, so callers have to check.
    ASSERT_NE(log.Last(AudioEvent::Play), nullptr);
    EXPECT_EQ(log.Last(AudioEvent::Play)->source, "music");
    EXPECT_EQ(log.Last(AudioEvent::Stop), nullptr);
}

}  // namespace
