// The map sound controller: its stored settings, one-shots with callbacks, positioned sources.
#include "game/audio/SoundMasterController.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/AudioMixer.h"
#include "engine/scene/World.h"
#include "engine/store/Prefs.h"
#include "game/audio/GameSoundBank.h"

namespace {

using engine::AudioClip;
using engine::AudioMixer;
using game::SoundMasterController;

// The controller is driven through a real World and a silent-to-inspect mixer log: each test makes
// one, requests sounds, steps frames of 1/60 s and checks counts, sources and callbacks. Delays
// and clip lengths are chosen so that the expected frame can be worked out by hand. Settings go
// through an in-memory store that SetUp installs before a controller exists, because the
// controller reads it as it starts. Only one controller may live at a time, which shapes how the
// tests create and destroy them.
engine::AudioClipPtr Beep(double seconds) {
    std::vector<float> s(static_cast<std::size_t>(seconds * 1000), 0.25f);
    return AudioClip::FromSamples("beep", std::move(s), 1000);
}

class SoundMasterControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Prefs::Use(store.get());
        AudioMixer::Reset();
    }
    void TearDown() override {
        AudioMixer::Reset();
        engine::Prefs::Use(nullptr);
    }
    SoundMasterController& Make(const std::string& name = "SoundMaster") {
        auto& c = world.CreateObject(name).AddComponent<SoundMasterController>();
        // One frame lets the new component start before the test uses it.
        Frames(1);
        return c;
    }
    void Frames(int n) {
        for (int i = 0; i < n; i++)
            world.Frame(1.0 / 60);
    }
    int TempObjects() const {
        int n = 0;
        // A destroyed object can still be in the list until the world removes it, so pending ones
        // are not counted.
        for (const auto& o : world.objects())
            n += o->name() == "TempAudioSource" && !o->destroyPending();
        return n;
    }

    std::unique_ptr<engine::PrefStore> store = engine::PrefStore::InMemory();
    engine::World world;
};

TEST_F(SoundMasterControllerTest, StoresDefaultsAndLoadsItsSettings) {
    SoundMasterController& c = Make();
    // The fallback of -1 tells a stored default of 1 from a key that was never written.
    EXPECT_EQ(store->GetInt("mk_soundon", -1), 1);
    EXPECT_EQ(store->GetInt("mk_musicon", -1), 1);
    EXPECT_FLOAT_EQ(store->GetFloat("mk_volume", -1), 1.0f);
    EXPECT_TRUE(c.soundOn && c.musicOn);
    EXPECT_EQ(SoundMasterController::Instance(), &c);
    // The first controller has to go before the cases below, since a second one beside it would
    // remove its own object.
    world.Destroy(c.gameObject());
    Frames(1);
    EXPECT_EQ(SoundMasterController::Instance(), nullptr);

    struct Case {
        int sound, music;
        float volume;
        bool soundOn, musicOn;
    } cases[] = {{0, 2, 0.3f, false, true}, {-1, 0, 0.0f, false, false}, {5, 1, 1.0f, true, true}};
    // In these cases a switch is on only when its stored number is above zero: 2 and 5 read as on,
    // 0 and -1 as off. Each pass has its own world, which ends with the pass and takes its
    // controller along before the next is made.
    for (const Case& k : cases) {
        engine::World w;
        store->SetInt("mk_soundon", k.sound);
        store->SetInt("mk_musicon", k.music);
        store->SetFloat("mk_volume", k.volume);
        auto& d = w.CreateObject("map").AddComponent<SoundMasterController>();
        w.Frame(1.0 / 60);
        SCOPED_TRACE(k.sound);
        EXPECT_EQ(d.soundOn, k.soundOn);
        EXPECT_EQ(d.musicOn, k.musicOn);
        EXPECT_FLOAT_EQ(d.volume, k.volume);
        EXPECT_FLOAT_EQ(d.aSclick->volume(), k.volume);
        EXPECT_FLOAT_EQ(d.aSloop->volume(), k.volume);
    }
}

TEST_F(SoundMasterControllerTest, VolumeIsClampedStoredAndAppliedAndSwitchesStore) {
    SoundMasterController& c = Make();
    c.SetVolume(1.5f);
    EXPECT_FLOAT_EQ(c.volume, 1.0f);
    c.SetVolume(-2.0f);
    EXPECT_FLOAT_EQ(c.volume, 0.0f);
    // The clamped value is what gets stored: -2 is saved as 0.
    EXPECT_FLOAT_EQ(store->GetFloat("mk_volume"), 0.0f);
    c.SetVolume(0.4f);
    EXPECT_FLOAT_EQ(c.aSbkg->volume(), 0.4f);
    c.SetSoundOn(false);
    c.SetMusicOn(false);
    EXPECT_EQ(store->GetInt("mk_soundon", -1), 0);
    EXPECT_EQ(store->GetInt("mk_musicon", -1), 0);
}

TEST_F(SoundMasterControllerTest, ASecondControllerRemovesItsObject) {
    SoundMasterController& first = Make("first");
    // Make is not used here because it returns a reference to a controller that would be gone
    // after its frame.
    world.CreateObject("second").AddComponent<SoundMasterController>();
    Frames(1);
    EXPECT_EQ(world.Find("second"), nullptr);
    EXPECT_EQ(SoundMasterController::Instance(), &first);
}

TEST_F(SoundMasterControllerTest, OneShotsWaitTheirDelayAndCallBackWhenQuiet) {
    SoundMasterController& c = Make();
    int called = 0;
    c.SoundPlayClip(0.1f, Beep(0.2), [&] { called++; });
    // The 0.1 s delay is six frames: after five nothing has played, after eight the clip has
    // played once.
    Frames(5);
    EXPECT_EQ(AudioMixer::log().OneShotCount("beep"), 0);
    Frames(3);
    EXPECT_EQ(AudioMixer::log().OneShotCount("beep"), 1);
    Frames(8);  // 0.1 s delay + 0.2 s clip: quiet after about 18 frames
    EXPECT_EQ(called, 0);
    // This makes 20 frames, about 0.33 s, which is past the 0.3 s at which the clip ends.
    Frames(4);
    EXPECT_EQ(called, 1);

    // The named shortcuts play their clips; nothing plays with sound off.
    game::GameSoundBank::Fill(c);
    c.SoundPlayClick();
    c.SoundPlayWinLevel();
    EXPECT_EQ(AudioMixer::log().OneShotCount("Click"), 1);
    EXPECT_EQ(AudioMixer::log().OneShotCount("Win"), 1);
    c.SetSoundOn(false);
    c.SoundPlayClip(0, Beep(0.1), [&] { called++; });
    c.SoundPlayDropItem();
    // With sound off the request is dropped together with its callback: half a second later the
    // count is still 1.
    Frames(30);
    EXPECT_EQ(called, 1);
    EXPECT_EQ(AudioMixer::log().OneShotCount("beep"), 1);
    EXPECT_EQ(TempObjects(), 0);
}

TEST_F(SoundMasterControllerTest, PositionedOneShotsAreCappedAndCleanedUp) {
    SoundMasterController& c = Make();
    c.SetVolume(0.5f);
    int called = 0;
    // Twelve requests meet a cap of ten. The last two get no source, and their callbacks never
    // run, so called ends at 10 and not 12.
    for (int i = 0; i < 12; i++)
        c.SoundPlayClipAtPos(0, Beep(0.1), {float(i), 2.0f}, 0.5f, [&] { called++; });
    EXPECT_EQ(c.tempAudioSources.size(), 10u);
    EXPECT_EQ(TempObjects(), 10);
    // The request's volume is scaled by the controller's: 0.5 * 0.5 = 0.25.
    EXPECT_FLOAT_EQ(c.tempAudioSources[3]->volume(), 0.25f);
    EXPECT_EQ(c.tempAudioSources[3]->transform().position().x, 3.0f);
    EXPECT_EQ(AudioMixer::log().PlayCount("beep"), 10);
    // Twelve frames are 0.2 s, enough for the 0.1 s clips to end and their temporary objects to be
    // removed.
    Frames(12);
    EXPECT_EQ(called, 10);
    EXPECT_TRUE(c.tempAudioSources.empty());
    EXPECT_EQ(TempObjects(), 0);
}

TEST_F(SoundMasterControllerTest, LoopsPlayUntilStopped) {
    SoundMasterController& c = Make();
    bool done = false;
    c.PlayLoopClip(0, true, Beep(0.1), [&] { done = true; });
    // One second is ten times the clip's length, so a source still playing proves the loop; the
    // callback waits for the stop.
    Frames(60);
    EXPECT_TRUE(c.aSloop->isPlaying());
    EXPECT_FALSE(done);
    c.StopLoopClip();
    Frames(1);
    EXPECT_TRUE(done);
}

}  // namespace
