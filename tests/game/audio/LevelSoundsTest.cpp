// Level sounds that follow the screen, the pause and the effect setting.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/AudioMixer.h"
#include "engine/base/Log.h"
#include "engine/scene/World.h"
#include "engine/store/Prefs.h"
#include "game/audio/AudioObject.h"
#include "game/audio/PanAudio.h"
#include "game/core/EventDispatcher.h"
#include "game/core/GameConfig.h"

namespace {

using engine::AudioClip;
using engine::AudioMixer;
using engine::AudioSource;
using game::AudioObject;
using game::EventDispatcher;
using game::EventID;
using game::PanAudio;
using Key = game::GameConfig::OtherKey;

// Two components that drive a looping AudioSource on their own object are tested here through the
// three things they react to: visibility calls, events posted through EventDispatcher, and the
// stored effect volume. Make builds the object and remembers its source; the tests then call the
// visibility handlers directly and read the source's state. The preference store, the mixer and
// the listener list are shared by the whole process, so the fixture resets them around each test.
engine::AudioClipPtr Hum() {
    std::vector<float> s(1000);
    for (std::size_t i = 0; i < s.size(); i++)
        s[i] = 0.3f * std::sin(static_cast<float>(i) * 0.3f);
    return AudioClip::FromSamples("hum", std::move(s), 1000);
}

class LevelSoundsTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Prefs::Use(store.get());
        AudioMixer::Reset();
        EventDispatcher::ClearAllListener();
    }
    void TearDown() override {
        EventDispatcher::ClearAllListener();
        AudioMixer::Reset();
        // The store is a member that dies after TearDown, so the global pointer to it is cleared
        // first.
        engine::Prefs::Use(nullptr);
    }
    template <class T>
    T& Make(bool playOnAwake) {
        // The play-on-awake flag is set and the component added inside the build bracket, so the
        // object is complete by EndBuild.
        world.BeginBuild();
        auto& o = world.CreateObject("saw");
        auto& src = o.AddComponent<AudioSource>(Hum(), true);
        src.SetPlayOnAwake(playOnAwake);
        T& c = o.AddComponent<T>();
        world.EndBuild();
        source = &src;
        return c;
    }
    void Frames(int n) {
        for (int i = 0; i < n; i++)
            world.Frame(1.0 / 60);
    }

    std::unique_ptr<engine::PrefStore> store = engine::PrefStore::InMemory();
    engine::World world;
    AudioSource* source = nullptr;
};

TEST_F(LevelSoundsTest, AudioObjectPlaysOnScreenAndFollowsThePause) {
    AudioObject& a = Make<AudioObject>(false);
    // The test never assigns audioSource; the component has to find the source on its own object.
    EXPECT_EQ(a.audioSource.get(), source);
    EXPECT_FALSE(source->isPlaying());
    a.OnBecameVisible();
    EXPECT_TRUE(a.isVisible);
    EXPECT_TRUE(source->isPlaying());
    // Six frames are 0.1 s into a 1 s clip, so the later time of 0 can only mean a restart, not a
    // resume.
    Frames(6);

    EventDispatcher::PostEvent(nullptr, EventID::PauseGame);
    EXPECT_FALSE(source->isPlaying());
    EventDispatcher::PostEvent(nullptr, EventID::ContinueGame);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_DOUBLE_EQ(source->time(), 0.0);  // played again from the start

    a.OnBecameInvisible();
    EXPECT_FALSE(source->isPlaying());
    EventDispatcher::PostEvent(nullptr, EventID::ContinueGame);  // off screen: stays quiet
    EXPECT_FALSE(source->isPlaying());

    // With effects off, coming on screen or continuing plays nothing.
    store->SetFloat(Key::SfxVolume, 0.0f);
    a.OnBecameVisible();
    EventDispatcher::PostEvent(nullptr, EventID::ContinueGame);
    EXPECT_FALSE(source->isPlaying());
    store->SetFloat(Key::SfxVolume, 0.5f);  // only exactly 1 counts as on
    a.OnBecameVisible();
    EXPECT_FALSE(source->isPlaying());

    // Disabled, it no longer listens.
    a.SetEnabled(false);
    // SetUp cleared the listeners, so a listener found here could only be this component's.
    EXPECT_FALSE(EventDispatcher::HasListener(EventID::PauseGame));
    EXPECT_FALSE(EventDispatcher::HasListener(EventID::ContinueGame));
}

TEST_F(LevelSoundsTest, PanAudioSwitchesItsSourceByTheEffectSetting) {
    PanAudio& p = Make<PanAudio>(true);
    p.OnBecameInvisible();
    EXPECT_FALSE(source->enabled());
    EXPECT_FALSE(source->isPlaying());
    p.OnBecameVisible();
    EXPECT_TRUE(source->enabled());
    EXPECT_TRUE(source->isPlaying());  // the looping sound starts when enabled

    // The setting switches the source component off as a whole, which also silences it.
    EventDispatcher::PostEvent(nullptr, EventID::SetSound, false);
    EXPECT_FALSE(source->enabled());
    EventDispatcher::PostEvent(nullptr, EventID::SetSound, true);
    EXPECT_TRUE(source->enabled());
    EXPECT_TRUE(source->isPlaying());

    engine::LogCapture log;
    // An int is not accepted in place of a bool, even 1: the event is ignored with a warning and
    // the source keeps its state.
    EventDispatcher::PostEvent(nullptr, EventID::SetSound, 1);
    EXPECT_TRUE(log.Has(engine::LogLevel::Warning,
                        "PanAudio on 'saw': SetSound needs a bool (effects on) as its parameter; "
                        "ignored"));
    EXPECT_TRUE(source->enabled());

    // Effects off: on screen the level sound stays disabled.
    store->SetFloat(Key::SfxVolume, 0.0f);
    // Writing the store posts no event, so the object leaves and re-enters the screen to make the
    // component look at the new volume.
    p.OnBecameInvisible();
    p.OnBecameVisible();
    EXPECT_FALSE(source->enabled());
    EXPECT_FALSE(source->isPlaying());
}

}  // namespace
