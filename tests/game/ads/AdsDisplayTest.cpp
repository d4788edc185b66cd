// The display record of an ad button: one record each time the button is shown.
#include "game/ads/AdsDisplay.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/scene/World.h"
#include "engine/services/Analytics.h"
#include "engine/services/RecordingAnalytics.h"

namespace {

// Takes an ad button through two on/off cycles and compares the recorded analytics with one
// identical ADS_REWARD_DISPLAY entry per activation. The object is inactive while the component is
// added and its channel and reward are set, so the first activation already finds both.
TEST(AdsDisplayTest, EveryShowOfTheButtonIsRecorded) {
    engine::LogCapture log;
    engine::RecordingAnalytics analytics;
    engine::Analytics::Use(&analytics);
    engine::World world;
    engine::GameObject& button = world.CreateObject("SkipButton");
    button.SetActive(false);
    auto& display = button.AddComponent<game::AdsDisplay>();
    display.channelID = game::ChannelID::Game;
    display.rewardID = game::RewardID::SkipInGame;
    for (int i = 0; i < 2; i++) {
        button.SetActive(true);
        button.SetActive(false);
    }
    // The recorder is a local object, so the shared pointer to it is dropped before the test
    // returns.
    engine::Analytics::Use(nullptr);
    EXPECT_EQ(analytics.Described(),
              (std::vector<std::string>{"analytics ADS_REWARD_DISPLAY Game=SkipInGame",
                                        "analytics ADS_REWARD_DISPLAY Game=SkipInGame"}));
}

}  // namespace
