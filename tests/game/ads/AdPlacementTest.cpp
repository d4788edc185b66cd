// The ad pieces as a player meets them on the home and level screens: the loading overlay on the
// tap that asks for an ad, the in-level ad offer of a paid heart, the screens making room for
// the banner, and the banner state when no screen listens.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/content/Content.h"
#include "engine/content/Translator.h"
#include "engine/input/ScriptedInput.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/services/AdOverlay.h"
#include "engine/services/Analytics.h"
#include "engine/services/RecordingAnalytics.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "game/ads/CanvasDetechBanner.h"
#include "game/characters/PickupTestWorld.h"
#include "game/core/GameConfig.h"
#include "game/home/HomeScene.h"
#include "game/home/MainMenuManager.h"
#include "game/home/UIManager.h"
#include "game/level/LevelHud.h"
#include "game/localisation/CustomLocalization.h"
#include "support/SavedProfile.h"

namespace game {
namespace {

using engine::AdNotice;
using engine::GameObject;

// Passed as the property list of a placed heart or magnet to make it one that is paid for with a
// video.
constexpr const char* kPaid = R"({"name":"isAds","type":"bool","value":true})";

// Drives the home and level screens as a player would: a test taps through the UI, steps frames,
// fires the ad network's notices by hand and then reads what is shown, paid and recorded. The
// banner and menu state is static and outlives a test, so SetUp starts from known values and
// TearDown clears the banner again.
class AdPlacementTest : public pickup_test::PickupTestWorld {
protected:
    void SetUp() override {
        PickupTestWorld::SetUp();
        engine::Translator::Use({});
        MainMenuManager::showReward = nullptr;
        MainMenuManager::isHome = MainMenuManager::isWin = false;
        CanvasDetechBanner::isShowBanner = false;
        CanvasDetechBanner::bannerPosition = BannerPosition::Bottom;
        GameConfig::SetDay(1);
    }
    void TearDown() override {
        // A screen lays itself out for the banner these two describe, so a value left behind would
        // shift the rows of a later test.
        CanvasDetechBanner::isShowBanner = false;
        CanvasDetechBanner::bannerPosition = BannerPosition::Bottom;
        PickupTestWorld::TearDown();
    }

    // The facade as the game starts it (its own loading overlay), ads ready, banners allowed.
    API& Facade() {
        API& api = OnlineApi();
        api.bannerConfig.useBanner = api.bannerConfig.inUIBanner = true;
        api.bannerConfig.inGameBanner = true;
        return api;
    }
    void Home() {
        BuildHomeScene(world);
        run.Step(2);
    }
    void Level() {
        BuildLevelHud(world, {.level = 3});
        run.Step(2);
    }

    GameObject* Named(const std::string& name) {
        // Objects waiting to be destroyed are passed over, so a screen that is going away cannot
        // answer for one with the same names. The first match wins.
        for (const auto& o : world.objects())
            if (!o->destroyPending() && o->name() == name) return o.get();
        ADD_FAILURE() << "no object " << name;
        return nullptr;
    }
    bool Shown(const std::string& name) {
        // An absent object reads as not shown but also fails the test through Named, so a misspelt
        // name cannot satisfy an EXPECT_FALSE. A hidden parent hides its children too.
        GameObject* o = Named(name);
        return o && o->activeInHierarchy();
    }
    engine::UiRect ScreenRect(const std::string& name) {
        GameObject* o = Named(name);
        // A missing object or one without a RectTransform gives an empty rectangle at the origin.
        auto* rect = o ? o->GetComponent<engine::RectTransform>() : nullptr;
        return rect ? rect->screenRect() : engine::UiRect{};
    }
    // A player's tap on the centre of the named object; true when the UI took it.
    bool Tap(const std::string& name) { return ui.Tap(ScreenRect(name).center()); }

    int Count(const std::string& line) const {
        int n = 0;
        // Compares the whole line, so an event with the same beginning but another parameter is
        // not counted.
        for (const std::string& d : analytics.Described())
            n += d == line;
        return n;
    }
    // The height of the banner strip on this screen.
    float Strip(engine::AdViewPosition at) const {
        return engine::AdOverlay::BannerRect(ui.screenSize(), at).h;
    }

    // A member of this class, so it is destroyed before the world of the base fixture that it was
    // built on.
    engine::UiSystem ui{world};
};

TEST_F(AdPlacementTest, AHomeAdTapShowsTheOverlayAtOnceAndASecondTapCannotAskAgain) {
    struct Case {
        const char* name;
        bool watched;
        int coinsAfter;
    };
    Facade();
    Home();
    // Carried through both rounds as a running total: starting from g coins, the balance must be g
    // + pay after the watched video and still g + pay after the one closed early. A late or double
    // payment would show in the second round.
    int coins = static_cast<int>(GameConfig::Gold());
    const int pay = static_cast<int>(API::Instance().gameRemote.RequestCoinCount);
    for (Case c : {Case{"watched", true, pay}, Case{"closed early", false, 0}}) {
        ads.SetRewardedReady(true);
        analytics.Clear();
        ads.ClearCalls();
        ASSERT_FALSE(Shown("AdLoading")) << c.name;
        EXPECT_TRUE(Tap("CoinAdsButton")) << c.name;
        EXPECT_TRUE(Shown("AdLoading")) << c.name << ": up on the tap itself";
        EXPECT_EQ(Count("analytics ChannelFollow Home=CoinInHome"), 1) << c.name;

        // The second tap lands on the overlay's shade: no second request.
        run.Step(5);
        // Tap is true here as well, because the shade counts as UI. The unchanged event count on
        // the next line is what shows that the button was not reached.
        EXPECT_TRUE(Tap("CoinAdsButton")) << c.name << ": the shade takes the tap";
        EXPECT_EQ(Count("analytics ChannelFollow Home=CoinInHome"), 1) << c.name;

        run.Step(40);
        EXPECT_EQ(ads.CountCalls("ShowRewardedAd reward-1"), 1) << c.name << ": one video";
        ads.Fire(AdNotice::RewardedDisplayed, "reward-1");
        // The only difference between the two rounds: without this notice the video was shown and
        // hidden but earned nothing.
        if (c.watched) ads.Fire(AdNotice::RewardedReceivedReward, "reward-1");
        ads.Fire(AdNotice::RewardedHidden, "reward-1");
        run.Step(2);
        EXPECT_FALSE(Shown("AdLoading")) << c.name << ": gone once the ad answered";
        coins += c.coinsAfter;
        EXPECT_EQ(static_cast<int>(GameConfig::Gold()), coins) << c.name;
        EXPECT_EQ(ads.CountCalls("ShowRewardedAd reward-1"), 1) << c.name;
        // The overlay is gone: the next tap reaches the button again.
        EXPECT_TRUE(Shown("CoinAdsButton")) << c.name;
    }
}

TEST_F(AdPlacementTest, TheBackKeyWaitsWhileARewardedVideoIsAskedForOrOnScreen) {
    Facade();
    Home();
    engine::ScriptedInput keys;
    world.input().AddSource(&keys);
    auto back = [&] {
        // The press is set for the coming frame, and the three steps carry the world past it.
        keys.Press("Back", world.time().frameCount + 1);
        run.Step(3);
    };
    auto page = [&] { return world.FindObjectOfType<UIManager>()->GetCurrentPage(); };
    ads.SetRewardedReady(true);
    ASSERT_TRUE(Tap("CoinAdsButton"));
    // The first press falls between the tap and the video, the second while the video is up; they
    // cover two separate stages of the same request.
    back();
    EXPECT_EQ(page(), "HomePage") << "no quit question under the loading overlay";
    run.Step(40);
    ads.Fire(AdNotice::RewardedDisplayed, "reward-1");
    back();
    EXPECT_EQ(page(), "HomePage") << "no quit question under the video";
    ads.Fire(AdNotice::RewardedReceivedReward, "reward-1");
    ads.Fire(AdNotice::RewardedHidden, "reward-1");
    run.Step(2);
    // The same key has to work now. This shows that the earlier presses were held back by the ad
    // and not lost for some other reason.
    back();
    EXPECT_EQ(page(), "QuitPage") << "once the video answered, back asks again";
    // The world was given the address of a local variable, so the source has to go before the test
    // returns.
    world.input().RemoveSource(&keys);
}

TEST_F(AdPlacementTest, TheHudSkipAndAnInterstitialRaiseTheSameOverlay) {
    API& api = Facade();
    Level();
    ads.SetRewardedReady(true);
    EXPECT_TRUE(Tap("SkipAdsButton"));
    EXPECT_TRUE(Shown("AdLoading")) << "the HUD's skip";
    EXPECT_TRUE(Tap("SkipAdsButton")) << "taken by the shade";
    AnswerVideo(false);
    // Counted after both taps and the answer, so a request made by the second tap would raise it
    // to two.
    EXPECT_EQ(ads.CountCalls("ShowRewardedAd reward-1"), 1);
    EXPECT_FALSE(Shown("AdLoading"));

    ads.SetInterstitialReady(true);
    // A list and not a flag, so that the comparison at the end checks both the value and that the
    // callback ran exactly once.
    std::vector<bool> closed;
    api.ShowFull([&](bool shown) { closed.push_back(shown); });
    EXPECT_TRUE(Shown("AdLoading")) << "an interstitial";
    // No notice has been fired yet: for an interstitial the overlay goes down by itself within
    // these frames.
    run.Step(40);
    EXPECT_FALSE(Shown("AdLoading")) << "the interstitial is up";
    ads.Fire(AdNotice::InterstitialDisplayed, "inter-1");
    ads.Fire(AdNotice::InterstitialHidden, "inter-1");
    EXPECT_EQ(closed, std::vector<bool>{true});
}

TEST_F(AdPlacementTest, TheHomeAdButtonsReportTheirShowing) {
    Facade();
    // Cleared before the screen is built, because the buttons report themselves as it opens.
    // Clearing after Home would drop the lines expected here.
    analytics.Clear();
    Home();
    for (const char* line : {"analytics ADS_REWARD_DISPLAY Home=CoinInHome",
                             "analytics ADS_REWARD_DISPLAY Home=LiveInHome",
                             "analytics ADS_REWARD_DISPLAY Home=MagnetInHome",
                             "analytics ADS_REWARD_DISPLAY Home=SkipInHome"})
        EXPECT_EQ(Count(line), 1) << line;
    // SetUp left isWin false, so the home screen opens as it does without a victory.
    EXPECT_EQ(Count("analytics ADS_REWARD_DISPLAY Home=X2Bonus"), 0)
        << "the double reward is hidden until a level was won";
}

TEST_F(AdPlacementTest, APaidHeartOpensTheOfferWithTheHeartAndTheVideoComesOnlyOnAccept) {
    Facade();  // UseAdsInGameMessage is on by default
    Level();
    GameObject& heart = One({"Heart", {5, 5}, kPaid});
    GameObject& fire = Character("Player");
    run.Step(1);
    // Read before the pickup is touched, so the final check measures the reward alone and does not
    // depend on the starting hearts.
    const float hearts = GameConfig::Heart();
    ads.ClearCalls();
    analytics.Clear();
    MoveTo(fire, {5, 5});
    run.Step(3);
    EXPECT_TRUE(Shown("AdsMessageContent"));
    EXPECT_TRUE(Shown("AdsMessageHeart"));
    EXPECT_FALSE(Shown("AdsMessageMagnet"));
    EXPECT_FALSE(Shown("AdsMessagePlayers"));
    // Longer than the 40 frames the other tests give a request to become a video, so one started
    // without consent would have shown by now.
    run.Step(60);
    EXPECT_EQ(ads.CountCalls("ShowRewardedAd reward-1"), 0) << "nothing before the player says yes";
    EXPECT_FALSE(Shown("AdLoading"));
    // The heart stays in the level while the offer is open; it is used up only after the video has
    // paid.
    EXPECT_TRUE(heart.activeSelf());

    EXPECT_TRUE(Tap("AdsMessageAdButton"));
    EXPECT_TRUE(Shown("AdLoading"));
    AnswerVideo(true);
    EXPECT_EQ(ads.CountCalls("ShowRewardedAd reward-1"), 1);
    EXPECT_FALSE(Shown("AdLoading"));
    EXPECT_FALSE(Shown("AdsMessageContent"));
    EXPECT_FALSE(heart.activeSelf());
    EXPECT_FLOAT_EQ(GameConfig::Heart(), hearts + GameConfig::HeartAdReward);
}

TEST_F(AdPlacementTest, ClosingTheOfferPaysNothingAndAsksForNoVideo) {
    Facade();
    Level();
    GameObject& magnet = One({"Magnet", {5, 5}, kPaid});
    // The other character and the other pickup than in the heart test, so the offer is covered for
    // both.
    GameObject& ice = Character("PlayerIce");
    run.Step(1);
    ads.ClearCalls();
    MoveTo(ice, {5, 5});
    run.Step(3);
    ASSERT_TRUE(Shown("AdsMessageMagnet"));
    EXPECT_TRUE(Tap("AdsMessageCloseButton"));
    // Time for a request wrongly started by the close button to reach the network before the calls
    // are counted.
    run.Step(60);
    EXPECT_FALSE(Shown("AdsMessageContent"));
    EXPECT_EQ(ads.CountCalls("ShowRewardedAd reward-1"), 0);
    // A refused offer leaves the pickup where it was, and the magnet time below shows that nothing
    // was granted.
    EXPECT_TRUE(magnet.activeSelf());
    EXPECT_FLOAT_EQ(GameConfig::MagnetTime(), 0.0f);
}

TEST_F(AdPlacementTest, ATopBannerMovesTheTopRowsBelowItAndTheyComeBackWhenItHides) {
    struct Case {
        const char* screen;
        std::vector<const char*> topRow;
    };
    for (const Case& c : {Case{"home", {"CoinPill", "LevelPill", "SettingsButton"}},
                          Case{"level", {"StatsPlate", "PauseButton", "SkipAdsButton"}}}) {
        SCOPED_TRACE(c.screen);
        // Made anew for each screen, because the end of the round destroys every root object of
        // the world.
        API& api = Facade();
        // Wrapped in a string because comparing two char pointers would compare addresses.
        if (std::string(c.screen) == "home")
            Home();
        else
            Level();
        const float strip = Strip(engine::AdViewPosition::TopCenter);
        std::vector<engine::UiRect> before;
        for (const char* name : c.topRow) {
            before.push_back(ScreenRect(name));
            // Without this the later check could pass with nothing moved. With a strip of 100
            // pixels, a row has to start above 100 and end at 100 or more.
            ASSERT_LT(before.back().y, strip) << name << " starts where the strip would be";
        }
        api.ShowBanner(BannerPosition::Top);
        run.Step(1);
        for (std::size_t i = 0; i < c.topRow.size(); i++) {
            const engine::UiRect under = ScreenRect(c.topRow[i]);
            EXPECT_GE(under.y, strip) << c.topRow[i] << " clears the strip";
            EXPECT_FLOAT_EQ(under.h, before[i].h) << c.topRow[i] << ": moved, not squeezed";
        }
        api.HideBanner();
        run.Step(1);
        // The rows must return to the very positions noted before, so showing and hiding a banner
        // leaves no offset behind.
        for (std::size_t i = 0; i < c.topRow.size(); i++)
            EXPECT_FLOAT_EQ(ScreenRect(c.topRow[i]).y, before[i].y) << c.topRow[i];
        // The next screen is built in a world of its own.
        for (const auto& o : world.objects())
            if (!o->transform().parent()) world.Destroy(*o);
        // Destroy only marks the objects; this frame lets them go before the next screen is built
        // with some of the same services.
        run.Step(1);
    }
}

TEST_F(AdPlacementTest, TheRoomForTheBannerFollowsTheWindowSize) {
    API& api = Facade();
    Home();
    api.ShowBanner(BannerPosition::Top);
    for (glm::vec2 size : {glm::vec2{640.0f, 360.0f}, glm::vec2{1920.0f, 1080.0f}}) {
        // The size changes while the banner is up and ShowBanner is not called again, so the
        // layout has to follow the resize on its own.
        ui.SetScreenSize(size);
        run.Step(2);
        const float strip = Strip(engine::AdViewPosition::TopCenter);
        const engine::UiRect pill = ScreenRect("CoinPill");
        EXPECT_GE(pill.y, strip) << size.x;
        // The upper bound keeps the pill near the strip: at most 72 pixels below it on the 360
        // high window and 216 on the 1080 high one.
        EXPECT_LT(pill.y, strip + 0.2f * size.y) << size.x << ": just under it, not far off";
    }
}

TEST_F(AdPlacementTest, ABottomBannerLiftsTheHomeDoorsAndTheBottomButtonsAboveIt) {
    API& api = Facade();
    Home();
    auto* camera = engine::Camera::main();
    ASSERT_TRUE(camera);
    auto doorBottom = [&] {
        float lowest = 0.0f;
        for (const char* name : {"Door/Ice", "Door/Fire"}) {
            auto* sprite = Named(name)->GetComponent<engine::SpriteRenderer>();
            // World y points up and screen y down, so the lower corner of the bounds gives the
            // larger pixel value. With doors ending at 600 and 620 the result is 620.
            lowest = std::max(lowest, camera->WorldToScreen(sprite->worldBounds().min).y);
        }
        return lowest;  // pixels, y down: the largest is the lowest on screen
    };
    const float screenBottom = camera->pixelSize().y;
    // Measured on the camera's pixels because the doors are sprites in the world. The skip button
    // further down is compared in the UI's own screen size.
    const float strip =
        engine::AdOverlay::BannerRect(camera->pixelSize(), engine::AdViewPosition::BottomCenter).h;
    // Makes the lift provable: on a 720 high screen with a strip of 100, the doors must start
    // below 620 and end no lower than 620.
    ASSERT_GT(doorBottom(), screenBottom - strip) << "the doors start under the strip";
    api.ShowBanner(BannerPosition::Bottom);
    run.Step(2);
    EXPECT_LE(doorBottom(), screenBottom - strip);
    const engine::UiRect skip = ScreenRect("SkipLevelButton");
    EXPECT_LE(skip.y + skip.h, ui.screenSize().y - Strip(engine::AdViewPosition::BottomCenter));
    api.HideBanner();
    run.Step(2);
    EXPECT_GT(doorBottom(), screenBottom - strip) << "back in place";
}

TEST_F(AdPlacementTest, TheBannerStateOutlivesAnEmptyBusAndNothingIsPostedThere) {
    API& api = Facade();
    // A scene change empties the bus and hides the banner.
    api.ShowBanner(BannerPosition::Bottom);
    // From here on no screen can record the banner for the facade, so the static state checked
    // below has to be set by the facade's own calls.
    EventDispatcher::ClearAllListener();
    // Leaves only the lines of the following hide and show for the search below.
    log.Clear();
    api.HideBanner();
    EXPECT_FALSE(CanvasDetechBanner::isShowBanner) << "the hide is not lost with the listeners";
    api.ShowBanner(BannerPosition::Top);
    EXPECT_TRUE(CanvasDetechBanner::isShowBanner);
    EXPECT_EQ(CanvasDetechBanner::bannerPosition, BannerPosition::Top);
    for (const auto& line : log.lines())
        EXPECT_EQ(line.text.find("BannerShowing"), std::string::npos) << line.text;

    // A screen opened afterwards is laid out for the banner that really shows.
    Home();
    // No banner call follows the opening of the screen, so the room above the pill can only come
    // from the state kept while nobody listened.
    const engine::UiRect pill = ScreenRect("CoinPill");
    EXPECT_GE(pill.y, Strip(engine::AdViewPosition::TopCenter));
}

}  // namespace
}  // namespace game

namespace game {
namespace {

// Built on the plain API world and not on AdPlacementTest, whose facade already has its ads ready;
// here the banner has to be asked for before that.
class LateNetworkTest : public testing_support::ApiTestWorld {};

TEST_F(LateNetworkTest, ABannerAskedForBeforeTheNetworkIsUpShowsOnceItExists) {
    API::UseRemoteConfig(&remote);
    API& api = MakeApi([](API& a) {
        a.AndroidApiInfor = AdSettings();
        a.bannerConfigDF.useBanner = a.bannerConfigDF.inUIBanner = true;
    });
    run.Step(2);
    // The fetch is completed by hand, so the remote settings are settled while the ad network has
    // still not reported in.
    ASSERT_TRUE(remote.CompleteFetch(true));
    run.Step(1);
    api.ShowBanner(BannerPosition::Bottom);  // the home screen, before the network is ready
    // Cleared after the request, so the create and show counted below must both come from the
    // network's notice, once each.
    ads.ClearCalls();
    ads.Fire(AdNotice::SdkInitialized);
    EXPECT_EQ(ads.CountCalls("CreateBanner banner-1 7"), 1);
    EXPECT_EQ(ads.CountCalls("ShowBanner banner-1"), 1);

    api.HideBanner();
    ads.ClearCalls();
    // The notice is repeated to see whether the earlier request is still remembered; HideBanner
    // must have withdrawn it.
    ads.Fire(AdNotice::SdkInitialized);
    EXPECT_EQ(ads.CountCalls("ShowBanner banner-1"), 0) << "hidden since: stays hidden";
}

}  // namespace
}  // namespace game

namespace game {
namespace {

TEST(AdTextsTest, TheOverlayAndTheOfferSpeakEveryLanguage) {
    testing_support::SavedProfile profile;
    // The table is read on first use, so a copy from an earlier test has to be dropped for the
    // lookups to read the content folder set next.
    CustomLocalization::ResetForTests();
    engine::Content::SetRoot(FROSTFIRE_SOURCE_CONTENT_DIR);
    for (const char* language : {"English", "Portuguese", "VietNamese"}) {
        CustomLocalization::SetLanguage(language);
        for (std::string_view key : {"Loading...", "Free gift", "Get Free", "Try Now", "Ad"})
            EXPECT_FALSE(CustomLocalization::Get(key).empty()) << language << ": " << key;
    }
    CustomLocalization::SetLanguage("Portuguese");
    // The loop only asks for some text, which a fallback to another language would also satisfy.
    // One exact translation shows that the chosen language is really used.
    EXPECT_EQ(CustomLocalization::Get("Loading..."), "Carregando...");
    // Drops the table read from the source folder, so that later tests do not go on using it once
    // the root is cleared.
    CustomLocalization::ResetForTests();
    engine::Content::ClearRoot();
}

}  // namespace
}  // namespace game
