// The more-games list that ships with the game: content paths of its pictures become file://
// addresses of the content folder; a picture that is not there is dropped with a line naming
// the game, and web addresses stay as they are.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/base/Log.h"
#include "engine/content/Content.h"
#include "game/ads/MoregameManager.h"
#include "support/TempDir.h"

namespace {

using game::MoregameManager;

TEST(MoregameBundledListTest, ContentPicturesBecomeFileAddressesAndMissingOnesAreNamed) {
    testing_support::TempDir dir;
    std::filesystem::create_directories(dir.path() / "moregames");
    std::ofstream(dir.path() / "moregames" / "Here.png") << "png";
    std::ofstream(dir.path() / "moregames" / "list.json") << R"({"Moregames": [
        {"GameName": "Here", "IconLink": "moregames/Here.png", "FullLink": "moregames/Gone.png"},
        {"GameName": "Web", "IconLink": "https://cdn.example.com/web.png"}]})";
    ASSERT_TRUE(engine::Content::SetRoot(dir.path()));
    engine::LogCapture log;
    const auto list = MoregameManager::BundledList();
    ASSERT_EQ(list.Moregames.size(), 2u);
    const auto here = std::filesystem::weakly_canonical(dir.path() / "moregames" / "Here.png");
    EXPECT_EQ(std::filesystem::weakly_canonical(list.Moregames[0].IconLink.substr(7)), here);
    EXPECT_TRUE(list.Moregames[0].IconLink.starts_with("file:///"));
    EXPECT_EQ(list.Moregames[0].FullLink, "");
    EXPECT_TRUE(log.AnyContaining("\"moregames/Gone.png\" of Here is not in the content folder"));
    EXPECT_EQ(list.Moregames[1].IconLink, "https://cdn.example.com/web.png");

    std::filesystem::remove(dir.path() / "moregames" / "list.json");
    engine::Content::Refresh();
    EXPECT_TRUE(MoregameManager::BundledList().Moregames.empty());
    engine::Content::SetRoot(FROSTFIRE_SOURCE_CONTENT_DIR);
}

}  // namespace
