// A panel that hides the banner while open and shows it again, at the bottom or the top, when
// closed.
#include "game/ads/CheckPanelBannerAds.h"

#include <gtest/gtest.h>

#include <any>
#include <vector>

#include "engine/base/Log.h"
#include "engine/scene/World.h"
#include "engine/services/AdNetwork.h"
#include "engine/services/ScriptedAdNetwork.h"
#include "game/ads/MaxManager.h"
#include "game/core/API.h"
#include "game/core/EventDispatcher.h"
#include "support/SavedProfile.h"

namespace {

using game::EventDispatcher;
using game::EventID;

// Opens, closes and destroys a panel that governs the banner, and watches the result from two
// sides: the BannerShowing posts on the event bus and the calls that reach the scripted ad
// network. The path runs from the panel through the API facade and its ad manager, so SetUp starts
// the facade for one frame before it gives the manager a banner ID.
class CheckPanelBannerAdsTest : public ::testing::Test {
protected:
    void SetUp() override {
        EventDispatcher::ClearAllListener();
        engine::AdNetwork::Use(&ads);
        api = &world.CreateObject("API").AddComponent<game::API>();
        // These three switches are set before the first frame, so the facade already has the
        // banner allowed when it starts.
        api->bannerConfig.useBanner = true;
        api->bannerConfig.inUIBanner = true;
        api->bannerConfig.inGameBanner = true;
        world.Frame(1.0 / 60);  // the facade starts and makes its ad manager
        // A fatal failure in SetUp skips the test body, so no test runs without a manager.
        ASSERT_TRUE(api->maxManager);
        game::ApiInfor settings;
        settings.BannerId = "banner-1";
        api->maxManager->Init(settings);
        EventDispatcher::RegisterListener(nullptr, EventID::BannerShowing, 1,
                                          [this](engine::Component*, const std::any& p) {
                                              // Posts are kept in order; any_cast throws if a post
                                              // carries something other than a bool.
                                              posts.push_back(std::any_cast<bool>(p));
                                          });
        // Start-up calls are dropped, so the hide counts in the tests begin at zero.
        ads.ClearCalls();
    }
    void TearDown() override {
        EventDispatcher::ClearAllListener();
        engine::AdNetwork::Use(nullptr);
    }

    engine::LogCapture log;
    testing_support::SavedProfile profile;
    engine::ScriptedAdNetwork ads;
    engine::World world;
    game::API* api = nullptr;
    std::vector<bool> posts;
};

TEST_F(CheckPanelBannerAdsTest, OpenHidesTheBannerAndCloseShowsItWhereAsked) {
    for (bool top : {false, true}) {
        SCOPED_TRACE(top);
        posts.clear();
        engine::GameObject& panel = world.CreateObject(top ? "TopPanel" : "BottomPanel");
        panel.SetActive(false);
        // Set while the panel is inactive, before the first enabling.
        panel.AddComponent<game::CheckPanelBannerAds>().showTopAfterDisabled = top;

        panel.SetActive(true);
        EXPECT_EQ(posts, std::vector<bool>{false});
        // The network's calls are not cleared between the two rounds, so the total is 1 after the
        // bottom panel and 2 after the top one.
        EXPECT_EQ(ads.CountCalls("HideBanner banner-1"), top ? 2 : 1);

        panel.SetActive(false);
        EXPECT_EQ(posts, (std::vector<bool>{false, true}));
        EXPECT_TRUE(ads.bannerShown());
        EXPECT_EQ(ads.bannerPosition(),
                  top ? engine::AdViewPosition::TopCenter : engine::AdViewPosition::BottomCenter);
    }
}

TEST_F(CheckPanelBannerAdsTest, PanelDestroyedWithItsSceneShowsNoBanner) {
    engine::GameObject& panel = world.CreateObject("Panel");
    panel.AddComponent<game::CheckPanelBannerAds>();
    // The panel was active when the component was added, so any post from its opening is dropped
    // here and only the destruction is judged.
    posts.clear();
    world.Destroy(panel);
    world.Frame(1.0 / 60);
    // Destroying an open panel also disables it, but that must not count as closing: no banner may
    // appear over whatever comes next.
    EXPECT_TRUE(posts.empty());
    EXPECT_FALSE(ads.bannerShown());
}

}  // namespace
