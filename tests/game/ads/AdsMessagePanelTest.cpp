// The in-level ad offer: what each offer shows, and the ad button's rule (nothing without an
// offer; a cancelled ad keeps the offer; only a completed ad pays).
#include "game/ads/AdsMessagePanel.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "engine/base/Log.h"
#include "engine/scene/World.h"
#include "engine/services/Analytics.h"
#include "engine/services/Reachability.h"
#include "engine/services/RecordingAnalytics.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/API.h"
#include "game/core/AnalyticsService.h"
#include "support/SavedProfile.h"

namespace {

using engine::GameObject;
using game::AdsMessagePanel;
using game::ItemType;

// Drives the offer panel through a hand-built object tree, with two hooks standing in for the
// preview dressing and the video request. ShowAds opens an offer, a button press or WatchAd hands
// its payment to the request hook, and the test later calls the stored answer with true or false.
// The panel's state, the caller's reaction and the recorded analytics are then compared.
// Analytics, reachability and dressPreview are static, so they are set up and put back around each
// test.
class AdsMessagePanelTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Analytics::Use(&analytics);
        // The API object comes before the panel because a magnet offer takes its seconds from the
        // API's gameRemote.
        world.CreateObject("API").AddComponent<game::API>();
        // Built as a scene is, so the panel's Awake sees its fields.
        world.BeginBuild();
        GameObject& root = world.CreateObject("AdsMessagePanel");
        auto child = [&](const char* name) -> GameObject& {
            return world.CreateObject(name, &root.transform());
        };
        auto& content = child("Content");
        // Starts closed, so an active content object later proves that ShowAds opened it.
        content.SetActive(false);
        panel = &root.AddComponent<AdsMessagePanel>();
        panel->content = &content;
        panel->playerPicture = &child("Players");
        panel->heartPicture = &child("Heart");
        panel->magnetPicture = &child("Magnet");
        panel->firePreview = &child("Fire");
        panel->icePreview = &child("Ice");
        // Both previews start hidden; the skin offer has to switch them on itself.
        panel->firePreview->SetActive(false);
        panel->icePreview->SetActive(false);
        panel->adButtonText = &child("ButtonText").AddComponent<engine::Text>();
        panel->magnetAmountText = &child("MagnetText").AddComponent<engine::Text>();
        adButton = &child("AdButton").AddComponent<engine::Button>();
        panel->adButton = adButton;
        world.EndBuild();
        // A static hook that captures this fixture, hence the reset in TearDown. It only notes
        // which preview was dressed, with which skin and which part.
        AdsMessagePanel::dressPreview = [this](GameObject& preview, int skin,
                                               std::string_view part) {
            dressed.emplace_back(preview.name(), skin, std::string(part));
        };
        // Keeps the answer instead of calling it, so a test decides when the video ends and how,
        // even after the panel is destroyed.
        panel->requestRewardedVideo = [this](const game::RewardPayment& payment,
                                             std::function<void(bool)> answer) {
            asked++;
            askedPayment = payment;
            pendingAnswer = std::move(answer);
        };
    }
    void TearDown() override {
        AdsMessagePanel::dressPreview = nullptr;
        engine::Analytics::Use(nullptr);
        // The offline test switches reachability off for the whole process; later tests expect it
        // on.
        engine::Reachability::SetReachable(true);
    }

    // The order is players, heart, magnet, the same as in the expected lists of the offer cases.
    std::vector<bool> Shown() const {
        return {panel->playerPicture->activeSelf(), panel->heartPicture->activeSelf(),
                panel->magnetPicture->activeSelf()};
    }

    engine::LogCapture log;
    testing_support::SavedProfile profile;
    engine::World world;
    engine::RecordingAnalytics analytics;
    AdsMessagePanel* panel = nullptr;
    engine::Button* adButton = nullptr;
    // Preview name, skin and part of every dressing, in call order.
    std::vector<std::tuple<std::string, int, std::string>> dressed;
    // Counts requests for a video, which shows when the button asked for nothing.
    int asked = 0;
    game::RewardPayment askedPayment;
    // The answer of the latest request; empty until the panel has asked once.
    std::function<void(bool)> pendingAnswer;
};

TEST_F(AdsMessagePanelTest, EachOfferShowsItsPictureAndButtonText) {
    struct Case {
        ItemType type;
        std::vector<bool> shown;  // players, heart, magnet
        std::string button;
    };
    const Case cases[] = {
        {ItemType::Heart, {false, true, false}, "Get Free"},
        {ItemType::Magnet, {false, false, true}, "Get Free"},
        {ItemType::Skin, {true, false, false}, "Try Now"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        analytics.Clear();
        // Closed again for each case, otherwise the content left open by the previous offer would
        // satisfy the check below.
        panel->content->SetActive(false);
        // The skin number 7 is given to all three offers, but only the skin offer may use it for
        // dressing.
        panel->ShowAds(c.type, 7, [] {});
        EXPECT_EQ(Shown(), c.shown);
        EXPECT_EQ(panel->adButtonText->text, c.button);
        EXPECT_TRUE(panel->content->activeSelf());
        EXPECT_TRUE(panel->hasPendingAction());
        EXPECT_EQ(analytics.Described(),
                  std::vector<std::string>{"analytics ChannelFollow AdsMessage=OpenPopup"});
    }
    // The skin offer dressed and showed both previews.
    EXPECT_TRUE(panel->firePreview->activeSelf());
    EXPECT_TRUE(panel->icePreview->activeSelf());
    using D = std::tuple<std::string, int, std::string>;
    // The list is not cleared between cases, so exactly two entries also prove that the heart and
    // magnet offers dressed nothing.
    EXPECT_EQ(dressed, (std::vector<D>{{"Fire", 7, "boy"}, {"Ice", 7, "girl"}}));
}

TEST_F(AdsMessagePanelTest, MagnetTextShowsTheRemoteSecondsAsTheGameWritesThem) {
    // A whole number of seconds is written without decimals, so 90.0 gives +90s, while 7.5 keeps
    // its fraction and gives +7.5s.
    for (auto [seconds, text] : {std::pair{90.0f, "+90s"}, {7.5f, "+7.5s"}, {0.1f, "+0.1s"}})
        EXPECT_EQ(AdsMessagePanel::MagnetText(seconds), text);
    // Set after the panel was built, so the text has to be worked out when the offer is shown, not
    // in Awake.
    game::API::Instance().gameRemote.MagnetTime = 45;
    panel->ShowAds(ItemType::Magnet, 0, [] {});
    EXPECT_EQ(panel->magnetAmountText->text, "+45s");
}

TEST_F(AdsMessagePanelTest, AdButtonDoesNothingBeforeAnOffer) {
    // With no offer made there is no action to pay for, so the press neither asks for a video nor
    // records anything.
    adButton->Press();
    EXPECT_EQ(asked, 0);
    EXPECT_TRUE(analytics.records().empty());
}

TEST_F(AdsMessagePanelTest, CancelledAdKeepsTheOfferAndOnlyACompletedAdPays) {
    int paid = 0;
    panel->ShowAds(ItemType::Heart, 0, [&] { paid++; }, {.hearts = 2});
    // Drops the OpenPopup record, leaving only what the two ad attempts write.
    analytics.Clear();

    adButton->Press();
    ASSERT_EQ(asked, 1);
    EXPECT_EQ(askedPayment.hearts, 2) << "the offer's payment goes with the request";
    // The stored answer is moved out before it is called, so the slot is empty and the next call
    // can only use an answer from a new request.
    std::exchange(pendingAnswer, nullptr)(false);
    EXPECT_EQ(paid, 0);
    EXPECT_TRUE(panel->content->activeSelf());
    EXPECT_TRUE(panel->hasPendingAction());

    // No second ShowAds is needed after the cancel: the offer is still pending, and calling
    // WatchAd directly asks again just as the button did.
    panel->WatchAd();
    ASSERT_EQ(asked, 2);
    std::exchange(pendingAnswer, nullptr)(true);
    EXPECT_EQ(paid, 1);
    EXPECT_FALSE(panel->content->activeSelf());
    EXPECT_EQ(analytics.Described(),
              (std::vector<std::string>{"analytics RewardVideoAd Cancel=AdsMessageRequest",
                                        "analytics RewardVideoAd Completed=AdsMessageRequest"}));
    // The reward ID is shared state in AnalyticsService, and the watched offer leaves its own ID
    // there.
    EXPECT_EQ(game::AnalyticsService::rewardIDIP, game::RewardID::AdsMessageRequest);

    // The payment is used up: the button asks for nothing more until the next offer.
    panel->WatchAd();
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(paid, 1);
}

// The level (and its panel) may be gone when the video closes: the answer still records
// Completed and runs the caller's reaction.
TEST_F(AdsMessagePanelTest, AVideoThatClosesAfterThePanelIsGoneStillRunsTheActionOnce) {
    int paid = 0;
    panel->ShowAds(ItemType::Magnet, 0, [&] { paid++; }, {.magnetSeconds = 90.0f});
    panel->WatchAd();
    ASSERT_EQ(asked, 1);
    // Closing clears the offer while a video is still outstanding. The request already made keeps
    // its own hold on the reaction, which is why paid still reaches 1 below.
    panel->Close();  // the offer dropped: the button asks for nothing more
    panel->WatchAd();
    EXPECT_EQ(asked, 1);
    world.Destroy(panel->gameObject());
    // One frame after Destroy lets the world finish with the panel; from here on the test must not
    // use the panel pointer.
    world.Frame(1.0 / 60.0);
    analytics.Clear();
    pendingAnswer(true);
    EXPECT_EQ(paid, 1);
    EXPECT_EQ(analytics.Described(),
              std::vector<std::string>{"analytics RewardVideoAd Completed=AdsMessageRequest"});
}

TEST_F(AdsMessagePanelTest, OfflineFacadeAnswersNoAndTheOfferStaysOpen) {
    // Without the hook the panel sends its request to the game's facade, which has to answer by
    // itself.
    panel->requestRewardedVideo = nullptr;
    engine::Reachability::SetReachable(false);
    int paid = 0;
    panel->ShowAds(ItemType::Magnet, 0, [&] { paid++; });
    analytics.Clear();
    panel->WatchAd();
    // Checked straight after WatchAd with no frame in between, so the refusal arrives within the
    // call.
    EXPECT_EQ(paid, 0);
    EXPECT_TRUE(panel->content->activeSelf());
    EXPECT_EQ(analytics.Described(),
              std::vector<std::string>{"analytics RewardVideoAd Cancel=AdsMessageRequest"});
}

}  // namespace
