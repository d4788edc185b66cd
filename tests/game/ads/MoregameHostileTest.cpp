// Hostile more-games entries from the remote configuration: whatever the game links and icon
// addresses hold ("..", absolute paths, thousands of characters, NUL bytes), the icons the real
// downloader keeps land directly inside its cache folder and nowhere else.
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "engine/base/Log.h"
#include "engine/scene/World.h"
#include "engine/services/CurlPictureDownloader.h"
#include "engine/services/InstalledApps.h"
#include "engine/services/ScriptedRemoteConfig.h"
#include "engine/ui/Image.h"
#include "game/ads/MoregameInfors.h"
#include "game/ads/MoregameItem.h"
#include "game/ads/MoregameManager.h"
#include "game/core/API.h"
#include "support/SavedProfile.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using game::MoregameInfor;
using game::MoregameManager;

// Feeds the manager a remote list of game links and icon addresses full of path tricks, lets the
// real downloader fetch each icon, and then compares the files on disk with the one folder they
// may be in. The list goes in as remote defaults, LoadMoregames reads it, GetGame gives each entry
// to an item, and world frames deliver the answers. This helper lists what is below a folder at
// any depth, directories themselves left out, as a set so that walking order does not matter.
std::set<fs::path> FilesUnder(const fs::path& root) {
    std::set<fs::path> out;
    for (const auto& e : fs::recursive_directory_iterator(root))
        if (!e.is_directory()) out.insert(e.path());
    return out;
}

TEST(MoregameHostileTest, HostileEntriesNeverWriteOutsideTheCacheFolder) {
    engine::LogCapture log;
    testing_support::SavedProfile profile;
    testing_support::TempDir sandbox;  // everything written must stay in sandbox/a/b/cache
    testing_support::TempDir source;
    // The cache sits three levels down so that a short climb still ends inside the sandbox, where
    // the final listing sees it: "../../x" from here would be sandbox/a/x.
    const fs::path cache = sandbox.path() / "a" / "b" / "cache";
    fs::create_directories(cache);

    SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormat(0, 6, 4, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(icon, nullptr, SDL_MapRGBA(icon->format, 200, 40, 40, 255));
    const fs::path iconFile = source.path() / "icon.png";
    ASSERT_EQ(IMG_SavePNG(icon, iconFile.c_str()), 0);
    SDL_FreeSurface(icon);
    const std::string goodIcon = "file://" + iconFile.string();

    const fs::path absoluteTarget = sandbox.path() / "absolute-target";
    const std::string prefix = MoregameManager::storeDetailsPrefix;
    // The explicit length keeps the part after the NUL: 9 characters, the NUL, 9 of "../../../"
    // and 3 of "nul" make 22. Without it the string would end at "com.maker".
    const std::string nul("com.maker\0../../../nul", 22);
    const std::vector<std::string> links = {
        "../../x",
        "../../../../../../tmp/frostfire-hostile-x",
        prefix + "../../y",
        absoluteTarget.string(),
        prefix + absoluteTarget.string(),
        std::string(4000, 'a'),
        std::string(2000, '/') + std::string(2000, '.'),
        prefix + std::string(1333, '.') + "/" + std::string(1333, '.'),
        nul,
        prefix + nul,
        ".",
        "..",
        "",
    };
    // Every entry of this first group has the same good icon, so the game link is the one thing
    // that can make a download go astray.
    std::vector<MoregameInfor> games;
    for (std::size_t i = 0; i < links.size(); i++)
        games.push_back({"Game" + std::to_string(i), goodIcon, links[i], "", false});
    // Hostile icon addresses as well: refused, nothing fetched or written.
    for (const std::string& iconLink :
         {std::string("../../x"), absoluteTarget.string(), std::string(4000, '/'), nul,
          "file://" + (sandbox.path() / "a" / ".." / ".." / "etc").string()})
        games.push_back({"BadIcon", iconLink,
                         prefix + "com.maker.bad" + std::to_string(games.size()), "", false});

    engine::World world;
    engine::ScriptedRemoteConfig remote;
    game::API::UseRemoteConfig(&remote);
    world.CreateObject("API").AddComponent<game::API>();
    {
        // The downloader lives in its own block, inside the lifetime of the world it is given, and
        // is gone before the folders are examined.
        engine::CurlPictureDownloader downloader(world, cache);
        engine::PictureDownloader::Use(&downloader);
        auto& manager = world.CreateObject("MoregameManager").AddComponent<MoregameManager>();
        remote.SetDefaults({{MoregameManager::RemoteKey(), game::MoregameInfors{games}.ToJson()}});
        manager.LoadMoregames();
        // No entry is flagged or has a full picture, so none is set apart as featured and the
        // whole list must be there to hand out.
        ASSERT_EQ(manager.moregameCanUse.size(), games.size());

        std::vector<game::MoregameItem*> items;
        for (std::size_t i = 0; i < games.size(); i++) {
            engine::GameObject& o = world.CreateObject("Item");
            auto& item = o.AddComponent<game::MoregameItem>();
            // The test calls GetGame itself; an item left to ask on its own could take a second
            // game.
            item.askWhenLoaded = false;
            item.iconView =
                &world.CreateObject("Icon", &o.transform()).AddComponent<engine::Image>();
            manager.GetGame(item);
            items.push_back(&item);
        }
        ASSERT_TRUE(downloader.WaitForWorker(30));
        // The answers reach the main thread over the next frames.
        auto loading = [&] {
            return std::any_of(items.begin(), items.end(), [](auto* i) { return i->isLoading; });
        };
        // The frame limit turns an item that stays loading into a failed check below instead of an
        // endless loop.
        for (int frame = 0; frame < 1000 && loading(); frame++) {
            world.Frame(1.0 / 60);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        for (game::MoregameItem* item : items) {
            SCOPED_TRACE(item->game->GameName + " " + item->game->IconLink.substr(0, 80));
            EXPECT_FALSE(item->isLoading);
            // Every good icon was applied, whatever its package; no bad icon was.
            EXPECT_EQ(item->iconView->sprite.empty(), item->game->IconLink != goodIcon);
        }
        // The downloader is a local of this block, so the global pointer to it must be cleared
        // before the block ends.
        engine::PictureDownloader::Use(nullptr);
    }
    game::API::UseRemoteConfig(nullptr);

    EXPECT_FALSE(fs::exists(absoluteTarget));
    EXPECT_FALSE(fs::exists("/tmp/frostfire-hostile-x"));
    EXPECT_EQ(FilesUnder(source.path()), std::set<fs::path>{iconFile});
    const std::set<fs::path> written = FilesUnder(sandbox.path());
    // With no file written, the loop below would pass without checking anything.
    EXPECT_FALSE(written.empty());
    for (const fs::path& file : written) {
        // Comparing the direct parent also rejects files in subfolders of the cache, which a link
        // with slashes could otherwise create.
        EXPECT_EQ(file.parent_path(), cache) << file;
        // 255 bytes is the usual limit for one file name, so the link of 4000 letters cannot
        // become a name unshortened.
        EXPECT_LE(file.filename().string().size(), 255u) << file;
    }
}

}  // namespace
