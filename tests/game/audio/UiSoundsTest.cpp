// Button clicks that sound, and settings widgets that show the stored sound state.
#include <gtest/gtest.h>

#include "engine/audio/AudioMixer.h"
#include "engine/scene/World.h"
#include "engine/store/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "game/audio/AudioManager.h"
#include "game/audio/ButtonSound.h"
#include "game/audio/GameSoundBank.h"
#include "game/audio/SliderAudio.h"
#include "game/core/GameConfig.h"

namespace {

using engine::AudioMixer;
using game::ButtonSound;
using game::SliderAudio;
using Key = game::GameConfig::OtherKey;

// Checks the sound side of UI widgets: a button that clicks, toggles that show whether something
// is muted, and sliders that show a stored volume. The tests write the state first, through the
// store or AudioManager, then build or re-show the widget and compare what it displays. The store,
// the mixer log and the manager's mix buffer are shared between tests, so SetUp puts them in a
// known state.
class UiSoundsTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Prefs::Use(store.get());
        AudioMixer::Reset();
        // The buffer is static: a click left in it by an earlier test could swallow the first
        // click of the next.
        game::AudioManager::mixBuffer.clear();
    }
    void TearDown() override {
        AudioMixer::Reset();
        engine::Prefs::Use(nullptr);
    }
    std::unique_ptr<engine::PrefStore> store = engine::PrefStore::InMemory();
    engine::World world;
};

TEST_F(UiSoundsTest, EveryClickOfAButtonPlaysButton) {
    game::GameSoundBank::Spawn(world);
    auto& o = world.CreateObject("Play");
    auto& button = o.AddComponent<engine::Button>();
    auto& sound = o.AddComponent<ButtonSound>();
    button.Press();
    button.Press();  // same mix-buffer window
    EXPECT_EQ(AudioMixer::log().OneShotCount("button"), 1);
    // Three frames, 0.05 s, let the mix-buffer window pass so that the next press counts again.
    for (int i = 0; i < 3; i++)
        world.Frame(1.0 / 60);
    button.Press();
    EXPECT_EQ(AudioMixer::log().OneShotCount("button"), 2);

    world.Destroy(sound);
    world.Frame(1.0 / 60);
    // The same wait as above, so that the silence comes from the removed component and not from
    // the window.
    for (int i = 0; i < 3; i++)
        world.Frame(1.0 / 60);
    button.Press();
    EXPECT_EQ(AudioMixer::log().OneShotCount("button"), 2);
}

TEST_F(UiSoundsTest, TogglesShowMutedWhenTheirVolumeIsZero) {
    // A toggle that is on means muted. isMusic looks at the music volume, isAll at the IsMute
    // flag, and a toggle with no flag at the effect volume. Except for vibration, startOn is the
    // opposite of expectOn, so a toggle that is never refreshed fails.
    struct Case {
        bool isMusic, isAll, isVibrate;
        float music, sfx;
        int isMute;
        bool startOn, expectOn;
    } cases[] = {
        {true, false, false, 0.0f, 1.0f, 0, false, true},
        {true, false, false, 0.5f, 0.0f, 0, true, false},
        {false, false, false, 1.0f, 0.0f, 0, false, true},
        {false, false, false, 0.0f, 1.0f, 0, true, false},
        {false, true, false, 1.0f, 1.0f, 1, false, true},
        {false, true, false, 0.0f, 0.0f, 0, true, false},
        {false, false, true, 0.0f, 0.0f, 1, false, false},  // the vibration toggle is left alone
        {false, false, true, 1.0f, 1.0f, 0, true, true},
    };
    for (const Case& c : cases) {
        store->SetFloat(Key::MusicVolume, c.music);
        store->SetFloat(Key::SfxVolume, c.sfx);
        store->SetInt(Key::IsMute, c.isMute);
        world.BeginBuild();
        auto& o = world.CreateObject("toggle");
        auto& t = o.AddComponent<engine::Toggle>();
        auto& s = o.AddComponent<ButtonSound>();
        s.isMusic = c.isMusic;
        s.isAll = c.isAll;
        s.isVibrate = c.isVibrate;
        world.EndBuild();
        t.SetIsOnWithoutNotify(c.startOn);
        int changes = 0;
        t.onValueChanged.AddListener([&](bool) { changes++; });
        // Hiding and showing the object makes ButtonSound refresh the toggle after startOn was
        // forced on it.
        o.SetActive(false);
        o.SetActive(true);  // shown again
        SCOPED_TRACE(testing::Message() << c.isMusic << c.isAll << c.isVibrate << " " << c.music
                                        << "/" << c.sfx << "/" << c.isMute);
        EXPECT_EQ(t.isOn(), c.expectOn);
        // The refresh must not notify: listeners would take it for a user's change.
        EXPECT_EQ(changes, 0);
        EXPECT_FLOAT_EQ(store->GetFloat(Key::MusicVolume), c.music);  // showing changes nothing
        world.Destroy(o);
        world.Frame(1.0 / 60);
    }
}

TEST_F(UiSoundsTest, SlidersTakeTheStoredVolume) {
    game::AudioManager& m = game::GameSoundBank::Spawn(world);
    // Switching the music off leaves a music volume of 0.5 for the slider to show, not 0.
    m.MusicOn(false);
    m.ChangeSFXVolume(0.25f);
    for (bool isMusic : {true, false}) {
        world.BeginBuild();
        auto& o = world.CreateObject("slider");
        auto& slider = o.AddComponent<engine::Slider>();
        o.AddComponent<SliderAudio>().isMusic = isMusic;
        world.EndBuild();
        EXPECT_FLOAT_EQ(slider.value(), isMusic ? 0.5f : 0.25f);
    }
}

}  // namespace
