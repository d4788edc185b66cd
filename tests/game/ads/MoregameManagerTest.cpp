// The cross-promotion manager: one instance registered with the facade, loading the list after
// the remote fetch, the installed filter, the featured game, handing games to item views with
// their icons, and the featured popup (never on the first run, at most once per load).
#include "game/ads/MoregameManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/scene/World.h"
#include "engine/services/Analytics.h"
#include "engine/services/InstalledApps.h"
#include "engine/services/RecordingAnalytics.h"
#include "engine/services/RecordingLinkOpener.h"
#include "engine/services/ScriptedRemoteConfig.h"
#include "engine/services/SettingsInstalledApps.h"
#include "engine/time/HeadlessRunner.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/ads/MoregameFullPopup.h"
#include "game/ads/MoregameInfors.h"
#include "game/ads/MoregameItem.h"
#include "game/ads/MoregameTestSupport.h"
#include "game/core/API.h"
#include "game/core/GameConfig.h"
#include "support/SavedProfile.h"

namespace {

using game::API;
using game::MoregameInfor;
using game::MoregameInfors;
using game::MoregameItem;
using game::MoregameManager;
using testing_support::Game;

// Drives the manager through a world with scripted services: the remote configuration supplies the
// list, a held downloader answers when a test says so, and links and analytics are recorded.
// Loading splits the list into a featured game and a pool; GetGame moves games from the pool to
// the used list and requests their icons, while the featured picture leads to the popup. The
// first-run mark in the profile must be set before the manager is created, because the manager
// reads it then. This helper drops the order of the games, since loading shuffles them.
std::set<std::string> Names(const std::vector<MoregameInfor>& games) {
    std::set<std::string> out;
    for (const auto& g : games)
        out.insert(g.GameName);
    return out;
}

// Holds the services, the world and the facade for one test. The world is declared after the
// services, so it is destroyed before them and its components do not outlive what they were using.
class MoregameManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fixed seed gives the same shuffle on every run, so a failure can be repeated.
        engine::Random::Seed(7);
        API::SetDebugLines(true);
        // The services are put in place before the API component is created, so it finds the
        // scripted ones from its first moment.
        API::UseRemoteConfig(&remote);
        engine::InstalledApps::Use(&installed);
        engine::PictureDownloader::Use(&pictures);
        engine::LinkOpener::Use(&links);
        engine::Analytics::Use(&analytics);
        api = &world.CreateObject("API").AddComponent<API>();
    }
    // The services are reached through global pointers to members of this fixture. They are
    // cleared here because the members are destroyed right after, and the next test would
    // otherwise start with pointers to objects that are gone.
    void TearDown() override {
        API::UseRemoteConfig(nullptr);
        engine::InstalledApps::Use(nullptr);
        engine::PictureDownloader::Use(nullptr);
        engine::LinkOpener::Use(nullptr);
        engine::Analytics::Use(nullptr);
    }

    // A later session: the first run is over.
    void NotFirstRun() { profile->SetInt(game::GameConfig::OtherKey::FirstOpenMoreGame, 1); }

    // The manager registers itself and reads the first-run mark while it is being added, so
    // anything it should find in the profile has to be written before this call.
    MoregameManager& MakeManager() {
        return world.CreateObject("MoregameManager").AddComponent<MoregameManager>();
    }
    // Puts the list in the remote configuration and loads it.
    void Load(MoregameManager& m, const std::vector<MoregameInfor>& games) {
        // The list goes in as a default value and is loaded directly, so most tests need neither a
        // fetch nor frames. Calling this again replaces the previous list.
        remote.SetDefaults({{MoregameManager::RemoteKey(), MoregameInfors{games}.ToJson()}});
        m.LoadMoregames();
    }
    MoregameItem& MakeItem(bool featured = false) {
        engine::GameObject& o = world.CreateObject("Item");
        auto& icon = world.CreateObject("Icon", &o.transform()).AddComponent<engine::Image>();
        icon.gameObject().AddComponent<engine::RectTransform>();
        // The view starts disabled, so finding it enabled later shows that an icon was really
        // applied.
        icon.SetEnabled(false);
        auto& item = o.AddComponent<MoregameItem>();
        // Without this the item would ask for a game by itself once the list is loaded and upset
        // the order in which the tests hand games out.
        item.askWhenLoaded = false;
        item.isFeatured = featured;
        item.iconView = &icon;
        return item;
    }

    engine::LogCapture log;
    testing_support::SavedProfile profile;
    engine::ScriptedRemoteConfig remote;
    engine::SettingsInstalledApps installed;
    testing_support::HeldPictureDownloader pictures;
    engine::RecordingLinkOpener links;
    engine::RecordingAnalytics analytics;
    engine::World world;
    API* api = nullptr;
};

TEST_F(MoregameManagerTest, RegistersWithTheFacadeLoadsAfterTheFetchAndUnregistersWhenGone) {
    // The counts are taken first and compared as differences, so other listeners on the facade do
    // not disturb the check.
    const auto setDefaults = API::OnSetDefault.size();
    const auto fetched = API::OnFetchCompleted.size();
    MoregameManager& m = MakeManager();
    // The default list may be filled after the manager exists, because the facade collects the
    // defaults in a later frame, before the fetch.
    m.defaultAndroid.Moregames = {Game("Default")};
    EXPECT_EQ(API::OnSetDefault.size(), setDefaults + 1);
    EXPECT_EQ(API::OnFetchCompleted.size(), fetched + 1);

    remote.SetServerValues(
        {{"moregameInfor_tandrel", MoregameInfors{{Game("Remote1"), Game("Remote2")}}.ToJson()}});
    engine::HeadlessRunner run(world);
    ASSERT_TRUE(run.StepUntil([&] { return remote.fetchPending(); }, 10));
    // The facade registered the manager's default list under the key without a suffix.
    EXPECT_EQ(remote.defaults().at("moregameInfor_tandrel"), m.defaultAndroid.ToJson());
    // The defaults are already registered here, yet the manager waits for the fetch to end before
    // it loads anything.
    EXPECT_FALSE(MoregameManager::IsMoregameLoaded);

    remote.CompleteFetch(true);
    ASSERT_TRUE(run.StepUntil([] { return MoregameManager::IsMoregameLoaded; }, 10));
    EXPECT_EQ(Names(m.moregameCanUse), (std::set<std::string>{"Remote1", "Remote2"}));
    EXPECT_TRUE(log.AnyContaining("Tag Zantik log moregameInfor_tandrel {\"Moregames\":"));

    world.Destroy(m.gameObject());
    // Destroying takes effect with the next frame, so the listeners are counted after one step.
    run.Step(1);
    EXPECT_EQ(API::OnSetDefault.size(), setDefaults);
    EXPECT_EQ(API::OnFetchCompleted.size(), fetched);
    EXPECT_EQ(MoregameManager::instance(), nullptr);
    EXPECT_FALSE(MoregameManager::IsMoregameLoaded);
}

TEST_F(MoregameManagerTest, OneInstanceAndTheFirstRunIsRememberedInTheProfile) {
    MoregameManager& first = MakeManager();
    // The mark is written to the profile at once, but this manager goes on treating its whole run
    // as the first.
    EXPECT_TRUE(first.openFirstTime);
    EXPECT_EQ(profile->GetInt("FirstOpenMoreGame", 0), 1);

    MoregameManager& second = MakeManager();
    engine::GameObject& secondObject = second.gameObject();
    // The later manager gives way: it marks its own object for destruction and leaves the
    // registered instance alone.
    EXPECT_TRUE(secondObject.destroyPending());
    EXPECT_EQ(MoregameManager::instance(), &first);
    world.Frame(1.0 / 60);

    // It lasts the whole run.
    world.scenes().Add(1, "Home", [](engine::World&) {});
    world.LoadSceneNow(1);
    EXPECT_EQ(MoregameManager::instance(), &first);

    world.Destroy(first.gameObject());
    // The old manager has to be really gone before the next is made; otherwise the new one would
    // be the duplicate and remove itself.
    world.Frame(1.0 / 60);
    MoregameManager& later = MakeManager();  // the next session's manager
    EXPECT_FALSE(later.openFirstTime);
    EXPECT_EQ(MoregameManager::instance(), &later);
}

TEST_F(MoregameManagerTest, InstalledGamesAreLeftOutAndTheFeaturedGameChosenAndSetApart) {
    struct Case {
        const char* what;
        std::vector<MoregameInfor> games;
        std::vector<std::string> installedPackages;
        std::string featured;  // "" = none
        std::set<std::string> canUse;
    };
    const std::string full = "https://cdn.example.com/full.png";
    // A flagged game wins over one that merely has a full picture; with no flag, the first game
    // with a picture is taken, and later ones stay in the pool. The installed filter works on the
    // pool and not on the featured choice: A is installed and flagged, so it is featured all the
    // same, while installed C disappears and B remains.
    const Case cases[] = {
        {"flagged game", {Game("A"), Game("B", true), Game("C", false, full)}, {}, "B", {"A", "C"}},
        {"first with a picture",
         {Game("A"), Game("B", false, full), Game("C", false, full)},
         {},
         "B",
         {"A", "C"}},
        {"none featured", {Game("A"), Game("B")}, {}, "", {"A", "B"}},
        {"installed are left out",
         {Game("A", true), Game("B"), Game("C")},
         {"com.maker.A", "com.maker.C"},
         "A",
         {"B"}},
        {"link without the store prefix is its own package",
         {MoregameInfor{"Web", "", "https://maker.example.com/web", "", false}, Game("B")},
         {"https://maker.example.com/web"},
         "",
         {"B"}},
        {"empty list", {}, {}, "", {}},
    };
    // One manager serves all the cases, so each load must also clear what the case before it left
    // behind, such as the featured game B before the case that has none.
    MoregameManager& m = MakeManager();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        installed = engine::SettingsInstalledApps(c.installedPackages);
        Load(m, c.games);
        EXPECT_EQ(m.featuredGame ? m.featuredGame->GameName : "", c.featured);
        EXPECT_EQ(Names(m.moregameCanUse), c.canUse);
        // The set of names would hide a game listed twice; the size does not.
        EXPECT_EQ(m.moregameCanUse.size(), c.canUse.size());
        EXPECT_TRUE(m.moregameUsed.empty());
        EXPECT_TRUE(MoregameManager::IsMoregameLoaded);
    }
}

TEST_F(MoregameManagerTest, ShuffleMovesEveryGame) {
    MoregameManager& m = MakeManager();
    std::vector<MoregameInfor> games;
    for (int i = 0; i < 8; i++)
        games.push_back(Game("G" + std::to_string(i)));
    Load(m, games);
    ASSERT_EQ(m.moregameCanUse.size(), games.size());
    // Stricter than an ordinary shuffle, which leaves at least one of eight games in its place
    // about 63 times in 100. The names G0 to G7 differ, so an equal entry at the same index means
    // that the game did not move.
    for (std::size_t i = 0; i < games.size(); i++)
        EXPECT_NE(m.moregameCanUse[i], games[i]) << i;
}

TEST_F(MoregameManagerTest, GetGameHandsOutEveryGameThenCyclesTheUsedOnes) {
    MoregameManager& m = MakeManager();
    // F is flagged and set apart, which leaves three games in the pool for the three plain items.
    Load(m, {Game("A"), Game("B"), Game("C"), Game("F", true)});
    std::vector<std::string> given;
    for (int i = 0; i < 3; i++) {
        MoregameItem& item = MakeItem();
        m.GetGame(item);
        ASSERT_TRUE(item.game);
        given.push_back(item.game->GameName);
    }
    EXPECT_EQ(std::set<std::string>(given.begin(), given.end()),
              (std::set<std::string>{"A", "B", "C"}));
    EXPECT_TRUE(m.moregameCanUse.empty());

    // All handed out: the first used game goes round again, then the next.
    for (int i = 0; i < 2; i++) {
        MoregameItem& again = MakeItem();
        m.GetGame(again);
        ASSERT_TRUE(again.game);
        // The used games come round in the order they were first given, so the fourth item gets
        // the first item's game and the fifth gets the second's.
        EXPECT_EQ(again.game->GameName, given[i]);
    }

    MoregameItem& featured = MakeItem(true);
    m.GetGame(featured);
    EXPECT_EQ(featured.game->GameName, "F");
    // Still three: reused games are not added again, and the featured game does not enter the used
    // list.
    EXPECT_EQ(m.moregameUsed.size(), 3u);

    // An empty load also forgets the used games and the featured one, so both kinds of item are
    // left without a game.
    Load(m, {});
    MoregameItem& nothing = MakeItem();
    m.GetGame(nothing);
    EXPECT_FALSE(nothing.game);
    MoregameItem& noFeatured = MakeItem(true);
    m.GetGame(noFeatured);
    EXPECT_FALSE(noFeatured.game);
}

TEST_F(MoregameManagerTest, IconsAreCachedByPackageTheFirstDownloadWins) {
    MoregameManager& m = MakeManager();
    // Two entries of one package with different icons, and a third game.
    MoregameInfor one = Game("One", false, "", "com.maker.same");
    MoregameInfor two = Game("Two", false, "", "com.maker.same");
    MoregameInfor other = Game("Other");
    other.IconLink.clear();
    Load(m, {one, two, other});
    MoregameItem* items[3];
    for (auto*& item : items) {
        item = &MakeItem();
        // The view is to take the size of the downloaded picture, which is checked through its
        // RectTransform below.
        item->useNaturalSize = true;
        m.GetGame(*item);
    }
    // No icon address: nothing to load.
    MoregameItem* noIcon = *std::find_if(std::begin(items), std::end(items),
                                         [](auto* i) { return i->game->GameName == "Other"; });
    EXPECT_FALSE(noIcon->isLoading);
    // Two requests for one package, because neither icon was in the cache when the second item
    // asked.
    ASSERT_EQ(pictures.requests.size(), 2u);
    for (const auto& r : pictures.requests)
        EXPECT_EQ(r.cacheKey, "com.maker.same");
    // The items asked in array order and the one without an address made no request, so the first
    // loading item belongs to request 0 and the second to request 1.
    MoregameItem* firstAsked = nullptr;
    MoregameItem* secondAsked = nullptr;
    for (auto* item : items) {
        if (item == noIcon) continue;
        EXPECT_TRUE(item->isLoading);
        (firstAsked ? secondAsked : firstAsked) = item;
    }

    pictures.Succeed(1, 120, 80);  // the second download ends first: it wins
    EXPECT_FALSE(secondAsked->isLoading);
    EXPECT_TRUE(secondAsked->iconView->enabled());
    EXPECT_EQ(secondAsked->iconView->gameObject().GetComponent<engine::RectTransform>()->sizeDelta,
              glm::vec2(120, 80));
    const std::string winner = secondAsked->iconView->sprite;
    const engine::SpriteDef* def = engine::SpriteLibrary::Find(winner);
    ASSERT_NE(def, nullptr);
    EXPECT_EQ(def->png, std::filesystem::path("/cache/1.png"));

    // The 10 by 10 picture arrives for a package that already has an icon. It is dropped, and the
    // waiting view gets the cached sprite instead, so both views of the package look the same.
    pictures.Succeed(0, 10, 10);
    EXPECT_EQ(firstAsked->iconView->sprite, winner);
    EXPECT_FALSE(firstAsked->isLoading);

    // A later view of the package is dressed from the cache at once, without a download.
    m.moregameCanUse = {one};
    MoregameItem& later = MakeItem();
    m.GetGame(later);
    EXPECT_EQ(later.iconView->sprite, winner);
    EXPECT_FALSE(later.isLoading);
    EXPECT_EQ(pictures.requests.size(), 2u);
}

TEST_F(MoregameManagerTest, FailedIconClearsTheLoadingMarkAndALateOneForAGoneViewIsHarmless) {
    MoregameManager& m = MakeManager();
    Load(m, {Game("A"), Game("B")});
    MoregameItem& failing = MakeItem();
    auto& mark = world.CreateObject("Spinner");
    // The mark is shown while the icon loads and must be hidden on failure too, or it would stay
    // for good.
    failing.loadingMark = &mark;
    m.GetGame(failing);
    EXPECT_TRUE(mark.activeSelf());
    MoregameItem& gone = MakeItem();
    m.GetGame(gone);
    // The view goes away while its request is still open, so the answer comes when there is nobody
    // to dress.
    world.Destroy(gone.gameObject());
    world.Frame(1.0 / 60);

    pictures.Fail(0);
    EXPECT_FALSE(failing.isLoading);
    EXPECT_FALSE(mark.activeSelf());
    EXPECT_FALSE(failing.iconView->enabled());
    pictures.Succeed(1);  // cached for the next view, applied to nobody
    // Games enter the used list in the order they are handed out, so index 1 is the game of the
    // destroyed view.
    EXPECT_EQ(m.iconCache.count(MoregameManager::PackageOf(m.moregameUsed[1])), 1u);
}

TEST_F(MoregameManagerTest, FeaturedPopupNeverOnTheFirstRun) {
    MoregameManager& m = MakeManager();
    ASSERT_TRUE(m.openFirstTime);
    Load(m, {Game("A"), Game("F", true, "https://cdn.example.com/full.png")});
    // No item has asked for a game, so the one request is the full picture, which loading itself
    // asks for.
    ASSERT_EQ(pictures.requests.size(), 1u);
    EXPECT_EQ(pictures.requests[0].url, "https://cdn.example.com/full.png");
    pictures.Succeed(0, 1280, 720);
    // The picture is kept even though the first run will not show it.
    EXPECT_TRUE(m.featuredPicture);
    EXPECT_EQ(m.shownPopup(), nullptr);
    bool called = false;
    m.ShowMoregameFull([&] { called = true; });
    EXPECT_EQ(m.shownPopup(), nullptr);
    // On the first run the request to show is ignored completely; the callback is not run either,
    // unlike when the picture is missing.
    EXPECT_FALSE(called);
}

TEST_F(MoregameManagerTest, FeaturedPopupAtMostOncePerLoad) {
    NotFirstRun();
    MoregameManager& m = MakeManager();
    const std::vector<MoregameInfor> games = {Game("A"),
                                              Game("F", true, "https://cdn.example.com/f.png")};
    Load(m, games);
    // The icon and the full picture never share a cache file.
    EXPECT_NE(pictures.requests[0].cacheKey, "com.maker.F");
    // The arrival of the picture opens the popup by itself, without a call to ShowMoregameFull.
    pictures.Succeed(0, 1280, 720);
    game::MoregameFullPopup* popup = m.shownPopup();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->game.GameName, "F");
    EXPECT_EQ(popup->pictureView->sprite, m.featuredPicture->sprite);
    EXPECT_EQ(&popup->transform().parent()->gameObject(), &m.gameObject());

    m.ShowMoregameFull(nullptr);
    EXPECT_EQ(m.shownPopup(), popup);
    // The popups are counted in the world, since shownPopup returns one pointer and could not
    // reveal a second popup.
    int popups = 0;
    for (const auto& o : world.objects())
        popups += o->GetComponent<game::MoregameFullPopup>() != nullptr;
    EXPECT_EQ(popups, 1);

    // The next load may show it again; a picture of an older load that comes late is ignored.
    Load(m, games);
    // Two loads in a row leave requests 1 and 2 open. Request 1 belongs to the load that was
    // replaced, so its picture changes nothing; request 2 is current and brings a new popup.
    Load(m, games);
    ASSERT_EQ(pictures.requests.size(), 3u);
    pictures.Succeed(1);
    EXPECT_EQ(m.shownPopup(), popup);
    pictures.Succeed(2);
    EXPECT_NE(m.shownPopup(), popup);
}

TEST_F(MoregameManagerTest, NoFeaturedPictureCallsTheCallbackAndAFailedDownloadShowsNothing) {
    NotFirstRun();
    MoregameManager& m = MakeManager();
    Load(m, {Game("A"), Game("F", true, "https://cdn.example.com/f.png")});
    pictures.Fail(0);
    int called = 0;
    m.ShowMoregameFull([&] { called++; });
    // With no picture to show, the callback runs at once and exactly one time, so a caller waiting
    // for the popup to end can go on.
    EXPECT_EQ(called, 1);
    EXPECT_EQ(m.shownPopup(), nullptr);
}

TEST_F(MoregameManagerTest, PopupCloseComesBackAfterThreeRealSecondsAndClosingDestroysIt) {
    NotFirstRun();
    MoregameManager& m = MakeManager();
    Load(m, {Game("F", true, "https://cdn.example.com/f.png")});
    pictures.Succeed(0);
    // A Ref turns empty when its object is destroyed, which the last check relies on; a plain
    // pointer would be left dangling.
    engine::Ref<game::MoregameFullPopup> popup = m.shownPopup();
    ASSERT_TRUE(popup);
    engine::GameObject& close = popup->closeButton->gameObject();
    EXPECT_FALSE(close.activeSelf());

    world.time().timeScale = 0;  // a frozen level: the popup's clock is real time
    engine::HeadlessRunner run(world);
    // The steps stop on either side of the limit: 2.9 seconds is too early, and 2.9 + 0.2 = 3.1 is
    // past it.
    run.StepSeconds(2.9);
    EXPECT_FALSE(close.activeSelf());
    run.StepSeconds(0.2);
    EXPECT_TRUE(close.activeSelf());

    popup->downloadButton->Press();
    EXPECT_EQ(links.asked,
              std::vector<std::string>{MoregameManager::storeDetailsPrefix + "com.maker.F"});
    popup->closeButton->Press();
    // The press only asks for the destruction; the step carries it out.
    run.Step(1);
    EXPECT_FALSE(popup);
}

TEST_F(MoregameManagerTest, PressingAnItemOpensTheStorePageAndRecordsTheGame) {
    MoregameManager& m = MakeManager();
    MoregameInfor market = Game("Market");
    market.GameLink = "market://details?id=com.maker.market";
    Load(m, {Game("Web")});
    engine::GameObject& o = world.CreateObject("Item");
    o.SetActive(false);
    auto& button = o.AddComponent<engine::Button>();
    auto& item = o.AddComponent<MoregameItem>();
    item.askWhenLoaded = false;
    o.SetActive(true);  // the item wires its button when it wakes
    m.GetGame(item);
    button.Press();
    EXPECT_EQ(links.opened,
              std::vector<std::string>{MoregameManager::storeDetailsPrefix + "com.maker.Web"});
    EXPECT_EQ(analytics.Described(), std::vector<std::string>{"analytics MorgameAPI Click=Web"});

    // A link the desktop cannot open is asked for and refused.
    item.SetGame(market);
    item.OnPress();
    // The recorder keeps every address asked for apart from those that opened, so a refusal shows
    // as a new entry in the first list and an unchanged count in the second.
    EXPECT_EQ(links.asked.back(), market.GameLink);
    EXPECT_EQ(links.opened.size(), 1u);
}

TEST_F(MoregameManagerTest, ItemsAskForTheirGameOnceTheListIsLoaded) {
    MoregameManager& m = MakeManager();
    engine::GameObject& o = world.CreateObject("Item");
    auto& item = o.AddComponent<MoregameItem>();
    engine::HeadlessRunner run(world);
    // With no list loaded the item keeps waiting instead of giving up, so it can still get its
    // game after the load below.
    run.Step(3);
    EXPECT_FALSE(item.game);
    Load(m, {Game("A")});
    run.Step(2);
    ASSERT_TRUE(item.game);
    EXPECT_EQ(item.game->GameName, "A");
}

}  // namespace
