// The store button of one game: the desktop opens the store's web page for the package.
#include "game/ads/UpdateGames.h"

#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/scene/World.h"
#include "engine/services/RecordingLinkOpener.h"
#include "engine/ui/Button.h"
#include "game/ads/MoregameManager.h"

namespace {

TEST(UpdateGamesTest, OpensTheStoreWebPageOfThePackage) {
    engine::LogCapture log;
    engine::RecordingLinkOpener links;
    engine::LinkOpener::Use(&links);
    engine::World world;
    engine::GameObject& o = world.CreateObject("UpdateButton");
    o.SetActive(false);
    auto& button = o.AddComponent<engine::Button>();
    auto& store = o.AddComponent<game::UpdateGames>();
    store.androidPackage = "com.maker.frostfire";
    o.SetActive(true);

    button.Press();
    EXPECT_EQ(links.opened,
              std::vector<std::string>{
                  "https://play.google.com/store/apps/details?id=com.maker.frostfire"});

    // The phone's market link is what the desktop cannot open.
    EXPECT_FALSE(engine::LinkOpener::OpenLink(std::string(game::UpdateGames::kMarketPrefix) +
                                              store.androidPackage));

    // The prefix is a setting.
    const std::string before = game::MoregameManager::storeDetailsPrefix;
    game::MoregameManager::storeDetailsPrefix = "https://store.example.com/app/";
    EXPECT_TRUE(store.Open());
    EXPECT_EQ(links.opened.back(), "https://store.example.com/app/com.maker.frostfire");
    game::MoregameManager::storeDetailsPrefix = before;

    store.androidPackage.clear();
    links.asked.clear();
    EXPECT_FALSE(store.Open());
    EXPECT_TRUE(links.asked.empty());
    EXPECT_TRUE(log.AnyContaining("no androidPackage is set"));
    engine::LinkOpener::Use(nullptr);
}

}  // namespace
