// The level HUD's buttons are the UI kit's: every one of them, shown or not, clicks with
// "button".
#include <gtest/gtest.h>

#include <string>

#include "engine/audio/AudioMixer.h"
#include "engine/ui/Button.h"
#include "game/audio/ButtonSound.h"
#include "game/audio/GameSoundBank.h"
#include "game/level/HudTestWorld.h"

namespace {

class HudButtonSoundTest : public testing_support::HudTestWorld {};

TEST_F(HudButtonSoundTest, EveryHudButtonClicksWithTheButtonSound) {
    engine::AudioMixer::Reset();
    game::GameSoundBank::Spawn(world);
    BuildLevel();
    int buttons = 0;
    for (const auto& o : world.objects()) {
        if (o->destroyPending() || !o->GetComponent<engine::Button>()) continue;
        buttons++;
        EXPECT_TRUE(o->GetComponent<game::ButtonSound>()) << o->name();
    }
    EXPECT_GT(buttons, 5);
    ASSERT_TRUE(Click("PauseButton"));
    EXPECT_EQ(engine::AudioMixer::log().OneShotCount("button"), 1);
    engine::AudioMixer::Reset();
}

}  // namespace
