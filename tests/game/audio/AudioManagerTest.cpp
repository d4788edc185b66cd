// The sound player: effects through the mix buffer, music with fades, stored volumes and mute.
#include "game/audio/AudioManager.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
#include <set>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/base/Log.h"
#include "engine/scene/World.h"
#include "engine/store/Prefs.h"
#include "engine/time/HeadlessRunner.h"
#include "engine/time/Time.h"
#include "game/audio/GameSoundBank.h"
#include "game/core/GameConfig.h"

namespace {

using engine::AudioEvent;
using engine::AudioListener;
using engine::AudioMixer;
using engine::LogCapture;
using engine::LogLevel;
using engine::PrefStore;
using game::AudioManager;
using game::GameSoundBank;
using Key = game::GameConfig::OtherKey;

// Drives the sound player frame by frame against the mixer's log and in-memory settings, so what
// was played, at which volume and when can be checked without hearing it. A shot passes through a
// buffer shared by all players, which holds a repeated name back for 0.05 s; music changes run as
// routines that move the volume over several frames. Stored volumes run from 0 to 1, and the music
// source gets its stored value times 0.7. At 60 frames a second, frame counts in the tests stand
// for fade and window lengths.
constexpr double kFrame = 1.0 / 60.0;
constexpr float kFull = 0.7f;  // music at full volume: 1 x music_volume_max

class AudioManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Prefs::Use(store.get());
        AudioMixer::Reset();
        // The buffer is static: a name left by an earlier test would swallow the first shot of
        // that name here.
        AudioManager::mixBuffer.clear();
    }
    void TearDown() override {
        AudioMixer::Reset();
        // Detaches the settings before the store, a member of this fixture, is destroyed.
        engine::Prefs::Use(nullptr);
    }
    AudioManager& Spawn() { return GameSoundBank::Spawn(world); }
    void Frames(int n) {
        for (int i = 0; i < n; i++)
            world.Frame(kFrame);
    }
    static const engine::AudioLog& Log() { return AudioMixer::log(); }
    static std::string MusicClip(AudioManager& m) {
        return m.music->clip() ? m.music->clip()->name() : "";
    }

    std::unique_ptr<PrefStore> store = PrefStore::InMemory();
    engine::World world;
};

TEST_F(AudioManagerTest, StartUpStoresAndAppliesTheVolumes) {
    // An empty volume means nothing is stored yet, as on a first start, and 1 is then written
    // back. Otherwise the stored value is kept: 0.5 gives a music source of 0.5 x 0.7 = 0.35,
    // while the effects source takes its value unscaled.
    struct Case {
        std::optional<float> music, sfx;
        int isMute;
        float musicSource, sfxSource;
        bool paused;
    } cases[] = {
        {{}, {}, 0, kFull, 1.0f, false},
        {0.5f, 0.0f, 0, 0.35f, 0.0f, false},
        {0.0f, 1.0f, 1, 0.0f, 1.0f, true},
        {1.0f, 1.0f, 2, kFull, 1.0f, false},  // only exactly 1 means muted
    };
    for (const Case& c : cases) {
        // Each case needs its own world, because Spawn returns a player that is already live
        // instead of reading the settings again.
        engine::World w;
        AudioMixer::Reset();
        // Removes what the previous case stored, so that the HasKey checks prove the player wrote
        // the missing volumes itself.
        store->DeleteAll();
        if (c.music) store->SetFloat(Key::MusicVolume, *c.music);
        if (c.sfx) store->SetFloat(Key::SfxVolume, *c.sfx);
        store->SetInt(Key::IsMute, c.isMute);
        AudioManager& m = GameSoundBank::Spawn(w);
        SCOPED_TRACE(c.isMute);
        EXPECT_TRUE(store->HasKey(Key::MusicVolume));
        EXPECT_TRUE(store->HasKey(Key::SfxVolume));
        EXPECT_FLOAT_EQ(store->GetFloat(Key::MusicVolume), c.music.value_or(1.0f));
        EXPECT_FLOAT_EQ(m.music->volume(), c.musicSource);
        EXPECT_FLOAT_EQ(m.sfx->volume(), c.sfxSource);
        EXPECT_NE(m.sfx.get(), m.music.get());
        EXPECT_EQ(AudioListener::pause(), c.paused);
        EXPECT_TRUE(m.gameObject().persistent());
        EXPECT_EQ(&GameSoundBank::Spawn(w), &m);  // a second call finds the live one
    }
}

TEST_F(AudioManagerTest, ANameSoundsOncePerMixBufferWindow) {
    AudioManager& m = Spawn();
    for (int coin = 0; coin < 10; coin++)
        m.Shot("Diamon");
    EXPECT_EQ(Log().OneShotCount("Diamon"), 1);
    EXPECT_EQ(AudioManager::mixBuffer, std::vector<std::string>{"Diamon"});
    m.Shot("KeyCollect");  // another name in the same window plays
    EXPECT_EQ(Log().OneShotCount("KeyCollect"), 1);
    EXPECT_EQ(m.sfx->oneShotCount(), 2);

    // Asked for every frame for half a second: once per 0.05 s (three frames).
    AudioMixer::log().Clear();
    // Three frames are 0.05 s, enough for the window opened by the shots above to close before
    // counting starts.
    Frames(3);
    // Shots get through on frames 0, 3, 6 and so on up to 27, which makes 10 out of 30 requests.
    for (int frame = 0; frame < 30; frame++) {
        m.Shot("Click");
        Frames(1);
    }
    EXPECT_EQ(Log().OneShotCount("Click"), 10);

    // The clock runs on unscaled time: the window still closes while the game is paused.
    engine::Time::SetTimeScale(0.0f);
    m.Shot("Win");
    Frames(3);
    m.Shot("Win");
    EXPECT_EQ(Log().OneShotCount("Win"), 2);
}

TEST_F(AudioManagerTest, OnlyKnownSoundsWithClipsPlayTheirFirstClip) {
    AudioManager& m = Spawn();
    auto first = engine::AudioClipLibrary::Shared().Get("Click");
    auto second = engine::AudioClipLibrary::Shared().Get("Win");
    // Two entries share the name "twice". Hearing Click, and not Win, shows both that the first
    // entry is chosen and that its second clip is left alone.
    m.sounds.insert(m.sounds.begin(),
                    {{"twice", {first, second}}, {"empty", {}}, {"twice", {second}}});
    m.Shot("nothing");
    m.Shot("empty");
    // A request that cannot play must not enter the buffer, where it would only hold back later
    // shots of that name.
    EXPECT_TRUE(AudioManager::mixBuffer.empty());
    EXPECT_EQ(Log().Count(AudioEvent::OneShot), 0);
    m.Shot("twice");
    EXPECT_EQ(Log().OneShotCount("Click"), 1);  // the first sound of the name, its first clip
    EXPECT_EQ(Log().OneShotCount("Win"), 0);
}

TEST_F(AudioManagerTest, EveryEffectOfTheGameHasItsOwnClip) {
    AudioManager& m = Spawn();
    const auto& names = GameSoundBank::EffectNames();
    const std::set<std::string> expected{
        "Click", "button", "Diamon", "MagnetCollect", "KeyCollect", "LetterColect", "Win", "Yeah",
        "YeahMale", "YeahFemale", "Die", "JumpFire", "JumpIce", "jump", "OpenDoor", "CloseDoor",
        "BreakCage", "pushbutton", "GatCan", "SpikeBreak", "Boss_Lv10_JumpDown", "PlayerSwap",
        "OpenBox", "BoxAppear", "OpenCard", "Spin", "RandomSFX", "LevelUp", "StartAttack",
        "EnemyYeah", "EnemyDead",
        // the level elements' loops
        "SawLoop", "FlowLoop", "BoxRoll", "WheelTurn", "ChainRattle"};
    // Comparing sets shows missing and surplus names, but a name listed twice would go unnoticed
    // here; the count of distinct sample data at the end catches it.
    EXPECT_EQ(std::set<std::string>(names.begin(), names.end()), expected);
    std::set<std::vector<float>> distinct;
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        m.Shot(name);  // all in one frame: different names do not hold each other back
        EXPECT_EQ(Log().OneShotCount(name), 1);
        auto clip = engine::AudioClipLibrary::Shared().Get(name);
        ASSERT_TRUE(clip);
        EXPECT_GT(clip->peak(), 0.05f);
        EXPECT_GT(clip->length(), 0.01);
        EXPECT_LT(clip->length(), 2.0);
        distinct.insert(clip->samples());
    }
    // Two names with identical samples, or one name listed twice, would make the set smaller than
    // the list.
    EXPECT_EQ(distinct.size(), names.size());
    ASSERT_EQ(m.tracks.size(), 2u);
    for (const auto& t : m.tracks) {
        SCOPED_TRACE(t.name);
        EXPECT_GE(t.track->length(), 4.0);
        EXPECT_LE(t.track->length(), 10.0);
        EXPECT_GT(t.track->peak(), 0.3f);
    }
}

TEST_F(AudioManagerTest, MusicFadesInAndTheSameTrackTwiceDoesNothing) {
    AudioManager& m = Spawn();
    Frames(1);
    m.PlayMusic("BG");
    EXPECT_EQ(m.currentTrack, "BG");
    EXPECT_EQ(MusicClip(m), "BG");
    EXPECT_TRUE(m.music->isPlaying());
    // With nothing playing before it, the track starts within the call itself, close to silence,
    // so there is no fade out to wait for.
    float last = m.music->volume();
    EXPECT_LT(last, 0.1f * kFull);
    // A real fade over 0.3 s: the volume rises a little every frame and never jumps.
    for (int f = 0; f < 15; f++) {
        Frames(1);
        EXPECT_GE(m.music->volume(), last);
        EXPECT_LT(m.music->volume() - last, 0.1f * kFull);
        last = m.music->volume();
    }
    // Looping is switched on only when the fade has ended, so it must still be off here and on
    // after the next five frames, at 0.33 s.
    EXPECT_FALSE(m.music->loop());
    for (int f = 0; f < 5; f++) {
        Frames(1);
        EXPECT_LT(m.music->volume() - last, 0.1f * kFull);
        last = m.music->volume();
    }
    EXPECT_FLOAT_EQ(m.music->volume(), kFull);
    EXPECT_TRUE(m.music->loop());
    EXPECT_EQ(m.runningRoutineCount(), 0);

    double position = m.music->time();
    // The name equals currentTrack, so no routine starts and the clip is not played again: the
    // play count stays 1 and the position moves on.
    m.PlayMusic("BG");
    EXPECT_EQ(m.runningRoutineCount(), 0);
    Frames(1);
    EXPECT_EQ(Log().PlayCount("BG"), 1);
    EXPECT_FLOAT_EQ(m.music->volume(), kFull);
    EXPECT_GT(m.music->time(), position);

    // The loop goes on past the end of the clip.
    engine::HeadlessRunner(world).StepSeconds(m.music->clip()->length() + 1.0);
    EXPECT_TRUE(m.music->isPlaying());
    EXPECT_EQ(Log().PlayCount("BG"), 1);
}

TEST_F(AudioManagerTest, SwitchingTracksFadesOutThenIn) {
    AudioManager& m = Spawn();
    Frames(1);
    m.PlayMusic("BG");
    // Half a second, so the fade in is over and the switch begins from full volume.
    Frames(30);
    m.PlayMusic("BossBG");
    EXPECT_EQ(m.currentTrack, "BossBG");
    float last = m.music->volume();
    EXPECT_GT(last, 0.9f * kFull);  // the fade out starts from where the music is
    // The old clip stays on the source for the whole fade out. currentTrack, in contrast, already
    // names the new track as soon as PlayMusic returns.
    for (int f = 0; f < 15; f++) {
        Frames(1);
        EXPECT_EQ(MusicClip(m), "BG");
        EXPECT_LE(m.music->volume(), last);
        EXPECT_LT(last - m.music->volume(), 0.1f * kFull);
        last = m.music->volume();
    }
    // With the 15 frames above this makes 0.75 s, room for the rest of the fade out and the whole
    // fade in.
    Frames(30);
    EXPECT_EQ(MusicClip(m), "BossBG");
    EXPECT_TRUE(m.music->isPlaying());
    EXPECT_TRUE(m.music->loop());
    EXPECT_FLOAT_EQ(m.music->volume(), kFull);
    EXPECT_EQ(Log().PlayCount("BossBG"), 1);
}

TEST_F(AudioManagerTest, AnUnknownTrackStopsTheMusicButIsRemembered) {
    AudioManager& m = Spawn();
    Frames(1);
    m.PlayMusic("BG");
    Frames(30);
    m.PlayMusic("NoSuchTrack");
    Frames(30);
    EXPECT_FALSE(m.music->isPlaying());
    EXPECT_EQ(m.music->clip(), nullptr);
    EXPECT_EQ(m.currentTrack, "NoSuchTrack");
    // The unknown name was stored as currentTrack, so asking again counts as the same track and
    // starts no routine.
    m.PlayMusic("NoSuchTrack");
    EXPECT_EQ(m.runningRoutineCount(), 0);

    // The fade runs in unscaled time: it also ends with the game frozen.
    engine::Time::SetTimeScale(0.0f);
    m.PlayMusic("BG");
    Frames(30);
    EXPECT_EQ(MusicClip(m), "BG");
    EXPECT_FLOAT_EQ(m.music->volume(), kFull);

    // The last track of a name wins.
    auto other = engine::AudioClipLibrary::Shared().Get("BossBG");
    // Tracks and sounds differ here: of two tracks with one name the later entry is used, of two
    // sounds the earlier one.
    m.tracks.push_back({"Arena", engine::AudioClipLibrary::Shared().Get("BG")});
    m.tracks.push_back({"Arena", other});
    m.PlayMusic("Arena");
    Frames(60);
    EXPECT_EQ(m.music->clip(), other);
}

// Passing true to MusicOn or EffectOn silences that channel by storing 0. Passing false brings
// music back at 0.5 but effects at 1.
TEST_F(AudioManagerTest, SettingsSwitchesStoreTheirVolumes) {
    AudioManager& m = Spawn();
    struct Case {
        std::function<void()> call;
        const std::string_view key;
        float stored;
        float musicSource, sfxSource;
    } cases[] = {
        {[&] { m.MusicOn(true); }, Key::MusicVolume, 0.0f, 0.0f, 1.0f},
        {[&] { m.MusicOn(false); }, Key::MusicVolume, 0.5f, 0.35f, 1.0f},  // not 1
        {[&] { m.EffectOn(true); }, Key::SfxVolume, 0.0f, 0.35f, 0.0f},
        {[&] { m.EffectOn(false); }, Key::SfxVolume, 1.0f, 0.35f, 1.0f},
        {[&] { m.ChangeMusicVolume(0.2f); }, Key::MusicVolume, 0.2f, 0.14f, 1.0f},
        {[&] { m.ChangeSFXVolume(0.3f); }, Key::SfxVolume, 0.3f, 0.14f, 0.3f},
    };
    // The cases build on each other, so their order matters: the music source stays at 0.35
    // through both effect cases because the second case left it there, and 0.2 x 0.7 = 0.14 holds
    // for the last one.
    for (const Case& c : cases) {
        c.call();
        SCOPED_TRACE(std::string(c.key) + " " + std::to_string(c.stored));
        // The default of -1 keeps a key that was never written from passing as a stored 0.
        EXPECT_FLOAT_EQ(store->GetFloat(c.key, -1), c.stored);
        EXPECT_NEAR(m.music->volume(), c.musicSource, 1e-6);
        EXPECT_FLOAT_EQ(m.sfx->volume(), c.sfxSource);
    }
    EXPECT_FLOAT_EQ(AudioManager::musicVolume(), 0.2f);
    EXPECT_FLOAT_EQ(AudioManager::sfxVolume(), 0.3f);

    LogCapture log;
    // Not-a-number leaves the stored 0.2 untouched, whereas a number out of range, such as 2
    // below, is brought to the nearest limit and stored.
    m.ChangeMusicVolume(std::nanf(""));
    EXPECT_FLOAT_EQ(AudioManager::musicVolume(), 0.2f);
    EXPECT_TRUE(log.Has(LogLevel::Warning,
                        "AudioManager.ChangeMusicVolume: volume is not a number; ignored"));
    m.ChangeSFXVolume(2.0f);
    EXPECT_FLOAT_EQ(AudioManager::sfxVolume(), 1.0f);
    EXPECT_TRUE(log.Has(LogLevel::Warning,
                        "AudioManager.ChangeSFXVolume: volume 2 is outside 0 ... 1; 1 is used"));
}

TEST_F(AudioManagerTest, WithEffectsOffShotsPlaySilently) {
    AudioManager& m = Spawn();
    m.EffectOn(true);
    m.Shot("Click");
    // A shot at volume 0 is still logged as played and takes a voice with gain 0. Mute behaves
    // differently: there the shot is dropped.
    ASSERT_EQ(Log().OneShotCount("Click"), 1);
    EXPECT_FLOAT_EQ(Log().Last(AudioEvent::OneShot, "Click")->gain, 0.0f);
    auto voices = AudioMixer::Voices();
    ASSERT_EQ(voices.size(), 1u);
    EXPECT_FLOAT_EQ(AudioMixer::nullBackend()->voices().Find(voices[0].id)->gain, 0.0f);
}

TEST_F(AudioManagerTest, MutePausesAllOutputAndIsStored) {
    AudioManager& m = Spawn();
    Frames(1);
    m.PlayMusic("BG");
    Frames(30);
    m.Mute(true);
    EXPECT_TRUE(AudioListener::pause());
    EXPECT_TRUE(AudioManager::IsMute());
    EXPECT_EQ(store->GetInt(Key::IsMute), 1);
    double held = m.music->time();
    Frames(60);
    // The position must not move at all during one second of frames, hence the exact comparison.
    EXPECT_DOUBLE_EQ(m.music->time(), held);
    m.Shot("Diamon");
    EXPECT_EQ(Log().OneShotCount("Diamon"), 0);
    // A shot made while muted is discarded, not kept for later.
    EXPECT_EQ(Log().Count(AudioEvent::Dropped), 1);
    EXPECT_EQ(AudioMixer::nullBackend()->voices().Render(100, 1000),
              std::vector<std::int16_t>(200, 0));

    m.Mute(false);
    EXPECT_FALSE(AudioManager::IsMute());
    EXPECT_EQ(store->GetInt(Key::IsMute), 0);
    // Six frames are 0.1 s, so the music goes on from the held position instead of starting over
    // or skipping the muted time.
    Frames(6);
    EXPECT_NEAR(m.music->time(), held + 0.1, 1e-6);
}

TEST_F(AudioManagerTest, AHeadlessRunOpensNoAudioDevice) {
    AudioManager& m = Spawn();
    engine::HeadlessRunner runner(world);
    runner.Step(1);
    m.PlayMusic("BG");
    for (int i = 0; i < 20; i++) {
        m.Shot("Diamon");
        m.Shot("JumpFire");
        // The steps between rounds let the mix window close, so all 20 requests for "Diamon"
        // count. "JumpFire" has another name and is not held back by it.
        runner.Step(5);
    }
    m.PlayMusic("BossBG");
    runner.Step(120);
    EXPECT_EQ(Log().PlayCount("BossBG"), 1);
    EXPECT_EQ(Log().OneShotCount("Diamon"), 20);
    EXPECT_FALSE(AudioMixer::deviceOpen());
    // Asks SDL itself as well as the mixer, so audio started by some other route would also show.
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
}

}  // namespace
