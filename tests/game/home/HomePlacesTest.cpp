// What the player meets on the home screen besides the level buttons: the stamina gate with its
// refill page, the update prompt, the more-games item with the featured popup, and the click
// sound of every button. Each scenario plays the screen as built by BuildHomeScene; with
// FROSTFIRE_HOME_SHOTS set, the screens are also saved there as pictures.
#include "game/home/HomeScene.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioMixer.h"
#include "engine/base/Log.h"
#include "engine/content/Content.h"
#include "engine/content/Translator.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SdlBackend.h"
#include "engine/scene/World.h"
#include "engine/services/Analytics.h"
#include "engine/services/CurlPictureDownloader.h"
#include "engine/services/LinkOpener.h"
#include "engine/services/RecordingAnalytics.h"
#include "engine/services/RecordingLinkOpener.h"
#include "engine/services/ScriptedRemoteConfig.h"
#include "engine/time/DateClock.h"
#include "engine/time/HeadlessRunner.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/ads/MoregameFullPopup.h"
#include "game/ads/MoregameInfors.h"
#include "game/ads/MoregameItem.h"
#include "game/ads/MoregameManager.h"
#include "game/audio/AudioManager.h"
#include "game/audio/ButtonSound.h"
#include "game/audio/GameSoundBank.h"
#include "game/core/API.h"
#include "game/core/EventDispatcher.h"
#include "game/core/GameConfig.h"
#include "game/core/SceneMgr.h"
#include "game/core/TransitionFX.h"
#include "game/home/MainMenuManager.h"
#include "game/home/UIManager.h"
#include "game/home/UpdatePage.h"
#include "game/localisation/checkVersionGame.h"
#include "game/rewards/LivesComponent.h"
#include "game/rewards/StaminaGate.h"
#include "game/rewards/buystaminaxx.h"
#include "support/HomeStatics.h"
#include "support/SavedProfile.h"
#include "support/SceneQueries.h"
#include "support/TempDir.h"

namespace {

using game::GameConfig;
using game::MainMenuManager;

class HomePlacesTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Analytics::Use(&analytics);
        engine::LinkOpener::Use(&links);
        engine::Translator::Use({});
        engine::Content::SetRoot(FROSTFIRE_SOURCE_CONTENT_DIR);
        engine::AudioMixer::Reset();
        Reset();
        GameConfig::SetDay(1);
        GameConfig::SetFirstDay(engine::DateClock::DayOfYear(engine::DateClock::Now()));
        MainMenuManager::isHome = true;
        // The API object is marked to survive scene loads, which keeps the api pointer usable
        // after LoadHome has replaced scene 0.
        world.scenes().Add(0, "StartUp", [this](engine::World& w) {
            w.CreateObject("TransitionFX").AddComponent<game::TransitionFX>();
            engine::GameObject& facade = w.CreateObject("API");
            w.DontDestroyOnLoad(facade);
            api = &facade.AddComponent<game::API>();
        });
        world.scenes().Add(1, "Home", game::BuildHomeScene);
        // Empty scenes 2 to 20 stand for levels 1 to 19. The scene index is the level plus one, so
        // starting level 3 is seen below as active scene 4.
        for (int index = 2; index <= 20; index++)
            world.scenes().Add(index, "Level" + std::to_string(index - 1), [](engine::World&) {});
        world.LoadSceneNow(0);
        run.Step(1);
    }
    void TearDown() override {
        Reset();
        engine::PictureDownloader::Use(nullptr);
        engine::LinkOpener::Use(nullptr);
        engine::Analytics::Use(nullptr);
        engine::AudioMixer::Reset();
    }
    static void Reset() {
        testing_support::ResetHomeStatics();
        // A test's handler captures its local vector by reference, so it must not stay installed
        // once that test has ended.
        game::buystaminaxx::showReward = nullptr;
    }

    // Half a second lets the entry decision and the opening clips play. Each call builds the
    // screen afresh, so references taken from an earlier home must not be kept.
    void LoadHome() {
        world.LoadSceneNow(1);
        run.StepSeconds(0.5);
    }
    bool Visible(const char* name) const { return world.Find(name) != nullptr; }
    void Press(const char* name) { testing_support::PressButton(world, name); }
    std::string TextOf(const char* name) { return testing_support::TextOf(world, name); }
    // This lookup and the two below search the current scene on each call and dereference the
    // result unchecked, so the home must be loaded first.
    game::UIManager& Ui() { return *world.FindObjectOfType<game::UIManager>(); }
    game::LivesComponent& Lives() { return *world.FindObjectOfType<game::LivesComponent>(); }
    game::StaminaGate& Gate() { return *world.FindObjectOfType<game::StaminaGate>(); }

    // Draws the screen as it is now into FROSTFIRE_HOME_SHOTS/<file> (when set).
    void Shoot(const char* file) {
        const char* dir = std::getenv("FROSTFIRE_HOME_SHOTS");
        if (!dir) return;
        std::string error;
        auto backend = engine::SdlBackend::CreateOffscreen(1280, 720, &error);
        ASSERT_TRUE(backend) << error;
        engine::RenderSystem render(world, *backend);
        engine::UiSystem uiSystem(world);
        // Same size as the offscreen target above, so the layout fills the picture exactly.
        uiSystem.SetScreenSize({1280.0f, 720.0f});
        render.Render();
        std::filesystem::create_directories(dir);
        EXPECT_TRUE(backend->SavePng(std::filesystem::path(dir) / file, &error)) << error;
    }

    engine::LogCapture log;
    testing_support::SavedProfile profile;
    engine::RecordingAnalytics analytics;
    engine::RecordingLinkOpener links;
    engine::World world;
    engine::HeadlessRunner run{world};
    game::API* api = nullptr;
};

TEST_F(HomePlacesTest, TheGateCostsALifeAndWithoutLivesTheRefillPageSellsThem) {
    GameConfig::SetCurrentLevel(3);
    GameConfig::SetLevelUnlocked(2);
    LoadHome();
    // Spends the whole stock in one call; with a maximum of 5 the page then shows "0/5".
    ASSERT_TRUE(Lives().ConsumeLives(Lives().maxLives));
    GameConfig::SetGold(250.0f);
    std::vector<game::buystaminaxx::Answer> ads;
    // Keeps each answer callback instead of playing a video, so the test decides later, and in its
    // own order, how each video ended.
    game::buystaminaxx::showReward = [&](game::buystaminaxx::Answer a) {
        ads.push_back(std::move(a));
    };

    // Out of lives: the toast and the refill page, no level.
    Gate().Play();
    run.StepSeconds(0.5);
    EXPECT_EQ(TextOf("ToastText"), "You are out of Stamina.");
    EXPECT_EQ(Ui().currentPage, "RefillPage");
    EXPECT_FALSE(game::SceneMgr::isLoading);
    EXPECT_TRUE(Visible("PlayButton")) << "the home page stays behind the popup";
    EXPECT_EQ(TextOf("RefillLivesText"), "0/5");
    EXPECT_EQ(TextOf("RefillTimerText"), "10:00");
    EXPECT_EQ(TextOf("RefillPriceText"), "300");
    // Together with the half second above, the toast has had two seconds, so the picture shows the
    // page without it.
    run.StepSeconds(1.5);  // the toast goes
    Shoot("refill_page.png");

    // Too few coins: nothing is paid.
    Press("RefillBuyButton");
    run.StepSeconds(0.2);
    EXPECT_EQ(TextOf("ToastText"), "You are out of Golds. Visit the Store for more");
    EXPECT_EQ(GameConfig::Gold(), 250.0f);
    EXPECT_EQ(Lives().Lives(), 0);

    // A cancelled video gives nothing, a watched one a life.
    analytics.Clear();
    // Both presses come before either answer, so two requests are pending at once. The first is
    // answered as cancelled and the second as watched, taking lives from 0 to 1.
    Press("RefillAdButton");
    Press("RefillAdButton");
    ASSERT_EQ(ads.size(), 2u);
    ads[0](false);
    ads[1](true);
    // The label is read after a frame has been played, so the page can take up the new count.
    run.Step(1);
    EXPECT_EQ(TextOf("RefillLivesText"), "1/5");
    EXPECT_EQ(analytics.Described(),
              (std::vector<std::string>{"analytics RewardVideoAd Cancel=LiveInHome",
                                        "analytics RewardVideoAd Completed=LiveInHome"}));

    // Coins fill the rest.
    GameConfig::SetGold(1000.0f);
    Press("RefillBuyButton");
    run.Step(1);
    EXPECT_EQ(GameConfig::Gold(), 700.0f);
    EXPECT_EQ(TextOf("RefillLivesText"), "5/5");
    EXPECT_EQ(TextOf("RefillTimerText"), "Full");
    Press("RefillBuyButton");  // full lives are not sold again
    EXPECT_EQ(GameConfig::Gold(), 700.0f);

    Press("RefillCloseButton");
    // The page name changes with the press itself, while the panel is only expected gone after its
    // closing time.
    EXPECT_EQ(Ui().currentPage, "HomePage");
    run.StepSeconds(0.5);
    EXPECT_FALSE(Visible("RefillPanel"));

    // With lives the gate starts the level and takes one.
    Gate().Play();
    // The life is taken at the call, before the scene changes: 5 becomes 4.
    EXPECT_EQ(Lives().Lives(), 4);
    // The limit of 120 keeps a start that does not happen from looping forever; the check below
    // then fails on the scene index.
    run.StepUntil([&] { return world.activeSceneIndex() != 1; }, 120);
    EXPECT_EQ(world.activeSceneIndex(), 4);
}

// Only the level-info screen's gate asks for a life: the home's play button starts the level
// without one.
TEST_F(HomePlacesTest, TheHomePlayButtonAsksForNoLife) {
    GameConfig::SetCurrentLevel(3);
    GameConfig::SetLevelUnlocked(2);
    LoadHome();
    // With no lives left, a gate on this button would refuse; reaching scene 4 shows that there is
    // none.
    ASSERT_TRUE(Lives().ConsumeLives(Lives().maxLives));
    Press("PlayButton");
    EXPECT_EQ(Lives().Lives(), 0);
    run.StepUntil([&] { return world.activeSceneIndex() != 1; }, 120);
    EXPECT_EQ(world.activeSceneIndex(), 4);
}

TEST_F(HomePlacesTest, AStartTheHomeRefusesCostsNoLife) {
    GameConfig::SetLevelUnlocked(100);  // the home then offers level 101: "Comming Soon"
    LoadHome();
    // Leaves 3 of 5, so the count can show a life wrongly taken as well as one wrongly given back.
    ASSERT_TRUE(Lives().ConsumeLives(2));
    Gate().Play();
    run.StepSeconds(0.3);
    EXPECT_EQ(TextOf("ToastText"), "Comming Soon");
    EXPECT_FALSE(game::SceneMgr::isLoading);
    EXPECT_EQ(Lives().Lives(), 3);
}

TEST_F(HomePlacesTest, ANewerPublishedVersionBringsUpTheUpdatePage) {
    // The cases are relative to the build constant, so they hold when the version is raised. A
    // remote 0, an equal version and an older one must stay quiet; only build + 1 prompts.
    const int build = game::checkVersionGame::kBuildVersion;
    struct Case {
        int remote;
        bool prompt;
    } cases[] = {{0, false}, {build, false}, {build - 1, false}, {build + 1, true}};
    // The prompting case has to stay last, because the steps after the loop work on the update
    // page it leaves open.
    for (const Case& c : cases) {
        SCOPED_TRACE("remote version " + std::to_string(c.remote));
        // The record is filled in before the load, since the home compares versions on entry.
        api->ApiInfor_.versionCode = c.remote;
        api->ApiInfor_.BundleId = "games.frostfire";
        LoadHome();
        EXPECT_EQ(Ui().currentPage, c.prompt ? "UpdatePage" : "HomePage");
        EXPECT_EQ(Visible("UpdatePopup"), c.prompt);
    }
    Shoot("update_page.png");

    Press("UpdateButton");
    EXPECT_EQ(links.asked, std::vector<std::string>{
                               "https://play.google.com/store/apps/details?id=games.frostfire"});
    // A record that names no store page: the button says so instead of doing nothing.
    api->ApiInfor_.BundleId.clear();
    Press("UpdateButton");
    run.Step(1);
    // Still the one link from the first press; the page also stays open until the player picks
    // Later.
    EXPECT_EQ(links.asked.size(), 1u);
    EXPECT_EQ(TextOf("ToastText"), "The store page is not available");
    EXPECT_EQ(Ui().currentPage, "UpdatePage");
    Press("LaterButton");
    EXPECT_EQ(Ui().currentPage, "HomePage");
    run.StepSeconds(0.5);
    EXPECT_FALSE(Visible("UpdatePanel"));
    EXPECT_TRUE(Visible("PlayButton"));
}

TEST_F(HomePlacesTest, TheBundledGamesShowOnTheHomeAndTheFeaturedOneInItsPopup) {
    // Declared before the downloader that writes into it, so the directory is removed only after
    // the downloader is gone.
    testing_support::TempDir cache;
    engine::CurlPictureDownloader pictures(world, cache.path());
    engine::PictureDownloader::Use(&pictures);
    profile->SetInt(GameConfig::OtherKey::FirstOpenMoreGame, 1);  // not the first run
    // The list that ships with the game: three games, one featured with its picture.
    const game::MoregameInfors bundled = game::MoregameManager::BundledList();
    ASSERT_EQ(bundled.Moregames.size(), 3u);
    // The icons are file links, so this test loads them from disk and needs no network.
    for (const auto& g : bundled.Moregames) {
        EXPECT_TRUE(g.IconLink.starts_with("file:///")) << g.GameName;
        EXPECT_FALSE(g.Description.empty()) << g.GameName;
        EXPECT_TRUE(g.GameLink.starts_with(game::MoregameManager::storeDetailsPrefix));
    }

    engine::GameObject& managerObject = world.CreateObject("MoregameManager");
    auto& manager = managerObject.AddComponent<game::MoregameManager>();
    EXPECT_EQ(manager.defaultAndroid, bundled) << "an empty default list takes the bundled one";
    // The order matters: the manager writes its list into the defaults, the scripted config takes
    // them, the API is pointed at that config, and only then are the games loaded. With nothing
    // else scripted, the load gets the bundled list back.
    engine::RemoteConfig::Values defaults;
    manager.AddDefaults(defaults);
    engine::ScriptedRemoteConfig remote;
    remote.SetDefaults(defaults);
    game::API::UseRemoteConfig(&remote);
    manager.LoadMoregames();
    ASSERT_TRUE(manager.featuredGame);
    EXPECT_EQ(manager.featuredGame->GameName, "Glacier Post");

    LoadHome();
    // Alternates between giving the download worker time and playing one frame, because a finished
    // picture reaches the screen only through the world's frames. The 600 rounds bound the wait,
    // so a picture that fails to arrive ends in a failed check rather than a hang.
    auto settle = [&](auto done) {
        for (int i = 0; i < 600 && !done(); i++) {
            pictures.WaitForWorker(0.05);
            run.Step(1);
        }
    };
    // The icon arrives from the download worker: wait for it too, not only for the popup.
    auto iconShown = [&] {
        engine::GameObject* o = world.Find("MoregameIcon");
        engine::Image* image = o ? o->GetComponent<engine::Image>() : nullptr;
        return image && image->enabled();
    };
    settle([&] { return manager.shownPopup() && iconShown(); });
    ASSERT_TRUE(Visible("MoregameButton"));
    ASSERT_TRUE(Visible("MoregameIcon"));
    auto* icon = world.Find("MoregameIcon")->GetComponent<engine::Image>();
    EXPECT_TRUE(icon->enabled()) << "the icon has loaded";
    // Glacier Post is featured, so the item shows one of the other two games. Which one is not
    // fixed, so the name is kept for the analytics check below.
    const std::string name = TextOf("MoregameName");
    EXPECT_TRUE(name == "Ember Hop" || name == "Moss Marble") << name;
    EXPECT_FALSE(TextOf("MoregameText").empty());

    // The featured popup, its close cross held back for 3 seconds.
    ASSERT_TRUE(manager.shownPopup());
    EXPECT_EQ(TextOf("MoregameFullName"), "Glacier Post");
    EXPECT_EQ(TextOf("MoregameFullText"), "Slide the mail across the frozen bay");
    EXPECT_FALSE(Visible("MoregameFullClose"));
    Shoot("home_more_games_popup.png");
    // The download link works while the close cross is still hidden, and pressing it leaves the
    // popup open. The 3.2 seconds then pass the 3 second hold, so the cross can be pressed.
    Press("MoregameDownloadButton");
    run.StepSeconds(3.2);
    Press("MoregameFullClose");
    run.Step(2);
    EXPECT_FALSE(Visible("MoregameFullCard"));
    Shoot("home_more_games.png");

    // Clears what the popup recorded, so the item's click must be the only event left. The links
    // are not cleared, which is why two are expected: the popup's first, then the item's.
    analytics.Clear();
    Press("MoregameButton");
    ASSERT_EQ(links.asked.size(), 2u);
    EXPECT_EQ(links.asked[0],
              "https://play.google.com/store/apps/details?id=games.frostfire.glacierpost");
    EXPECT_TRUE(links.asked[1].starts_with(game::MoregameManager::storeDetailsPrefix));
    EXPECT_EQ(analytics.Described(),
              std::vector<std::string>{"analytics MorgameAPI Click=" + name});

    // Coming home again shows no second popup for the same load.
    LoadHome();
    // Waiting for the icon alone gives a repeated popup time to appear before its absence is
    // checked.
    settle([&] { return Visible("MoregameIcon"); });
    EXPECT_FALSE(Visible("MoregameFullCard"));
    // The config and the downloader are locals of this test, so the API lets go of the config and
    // the manager is destroyed while both still exist.
    game::API::UseRemoteConfig(nullptr);
    world.Destroy(managerObject);
    run.Step(1);
}

TEST_F(HomePlacesTest, EveryHomeButtonClicksWithTheButtonSound) {
    // The bank is spawned before the home so that the press below has a sound to play.
    game::GameSoundBank::Spawn(world);
    LoadHome();
    int buttons = 0;
    for (engine::Button* b : world.FindObjectsOfType<engine::Button>()) {
        buttons++;
        EXPECT_TRUE(b->gameObject().GetComponent<game::ButtonSound>()) << b->gameObject().name();
    }
    // Without a minimum count, the loop would also pass on a screen where no button was found.
    EXPECT_GT(buttons, 5);
    Press("SelectLevelButton");  // its action has no sound of its own
    // Exactly one: the fixture reset the mixer and this is the first press, so a second sound from
    // the button's own action would show here.
    EXPECT_EQ(engine::AudioMixer::log().OneShotCount("button"), 1);
}

}  // namespace
