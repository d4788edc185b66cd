// The home scene as built: its buttons reach the manager's actions by name, its pages switch,
// and after a won level it reads as a picture (saved to FROSTFIRE_HOME_SHOTS when set, else a
// temporary folder).
#include "game/home/HomeScene.h"

#include <SDL_events.h>
#include <gtest/gtest.h>

#include <set>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/content/Content.h"
#include "engine/content/Translator.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SdlBackend.h"
#include "engine/scene/World.h"
#include "engine/services/Analytics.h"
#include "engine/services/RecordingAnalytics.h"
#include "engine/time/DateClock.h"
#include "engine/time/HeadlessRunner.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiSdlInput.h"
#include "engine/ui/UiSystem.h"
#include "game/ads/CanvasDetechBanner.h"
#include "game/core/EventDispatcher.h"
#include "game/core/GameConfig.h"
#include "game/core/SceneMgr.h"
#include "game/core/TransitionFX.h"
#include "game/home/BackKeyController.h"
#include "game/home/MainMenuManager.h"
#include "game/home/UIManager.h"
#include "game/localisation/CustomLocalization.h"
#include "game/skins/NewSkinUI.h"
#include "support/HomeStatics.h"
#include "support/SavedProfile.h"
#include "support/SceneQueries.h"
#include "support/TempDir.h"

namespace {

using game::GameConfig;
using game::MainMenuManager;

// Runs the real BuildHomeScene in a headless world. SetUp points the global services at this
// fixture's own objects, parks rewarded-ad answers in `pending`, and loads the start-up scene. A
// test then sets the profile and the MainMenuManager statics, loads scene 1, steps the clock and
// reads the scene back by object name. The order matters: the home decides what to show from those
// values, so they must stand before the load.
class HomeSceneTest : public ::testing::Test {
protected:
    // Resets the statics first, so that what an earlier test left cannot mix with the bindings
    // made below.
    void SetUp() override {
        engine::Analytics::Use(&analytics);
        engine::Translator::Use({});
        engine::Content::SetRoot(FROSTFIRE_SOURCE_CONTENT_DIR);
        Reset();
        // No video plays here. The answer is kept until a test calls it, which lets the test look
        // at the home between the request and its outcome.
        MainMenuManager::showReward = [this](MainMenuManager::Answer answer) {
            pending.push_back(std::move(answer));
        };
        // Day 1 with today as the first day counts as a calendar already seen, so the daily reward
        // popup does not open in front of the home.
        GameConfig::SetDay(1);
        GameConfig::SetFirstDay(engine::DateClock::DayOfYear(engine::DateClock::Now()));
        // The start-up scene supplies the TransitionFX object; BuildHomeScene is loaded after it,
        // as in a running game.
        world.scenes().Add(0, "StartUp", [](engine::World& w) {
            w.CreateObject("TransitionFX").AddComponent<game::TransitionFX>();
        });
        world.scenes().Add(1, "Home", game::BuildHomeScene);
        // Scene index and level number are one apart: index 2 is "Level1" and index 20 is
        // "Level19". The builders are empty because the tests look just at which index became
        // active.
        for (int index = 2; index <= 20; index++)
            world.scenes().Add(index, "Level" + std::to_string(index - 1), [](engine::World&) {});
        world.LoadSceneNow(0);
    }
    // The analytics recorder is a member of this fixture, so the global pointer to it must be
    // dropped before the fixture is destroyed.
    void TearDown() override {
        Reset();
        engine::Analytics::Use(nullptr);
    }
    static void Reset() { testing_support::ResetHomeStatics(); }

    engine::GameObject& Object(const char* name) {
        engine::GameObject* o = world.Find(name);
        EXPECT_TRUE(o) << name << " is not shown";
        static engine::GameObject* none = nullptr;
        return o ? *o : *none;
    }
    // A name that Find does not return counts as not shown; the tests use this for objects that
    // were hidden as well as for ones that were not built.
    bool Visible(const char* name) const { return world.Find(name) != nullptr; }
    // Where a text's letters are: the text's height about its rect's middle.
    engine::UiRect Letters(const char* name) {
        engine::GameObject& o = Object(name);
        const auto* t = o.GetComponent<engine::Text>();
        engine::UiRect r = o.GetComponent<engine::RectTransform>()->canvasRect();
        // The height is an estimate from the text and font size, so the result follows the wording
        // and needs no drawn frame.
        const float h = engine::RenderBackend::EstimateTextSize(t->text, t->fontSize).y;
        // Moves the rect up by half the spare height to keep the letters centred: in a rect 100
        // high with letters 40 high, y grows by 30 and the height becomes 40. The x and width stay
        // those of the rect, so sideways the whole rect counts.
        r.y += (r.h - h) * 0.5f;
        r.h = h;
        return r;
    }
    void Press(const char* name) { testing_support::PressButton(world, name); }
    std::string TextOf(const char* name) { return testing_support::TextOf(world, name); }

    engine::LogCapture log;
    testing_support::SavedProfile profile;
    engine::RecordingAnalytics analytics;
    // Members are destroyed in reverse order, so the world goes before the analytics, profile and
    // log declared above it. The runner below holds a reference to the world and must stay
    // declared after it.
    engine::World world;
    engine::HeadlessRunner run{world};
    std::vector<MainMenuManager::Answer> pending;
};

// Walks one visit from the first texts to the start of a level, pressing real buttons by name, so
// a button wired to the wrong action or renamed in the scene fails here.
TEST_F(HomeSceneTest, TheHomeButtonsReachTheirActionsByName) {
    GameConfig::SetCurrentLevel(7);
    // The home offers the level after the last unlocked one, so 6 unlocked gives level 7 and
    // agrees with the current level set above.
    GameConfig::SetLevelUnlocked(6);
    GameConfig::SetGold(250.0f);
    MainMenuManager::isHome = true;
    world.LoadSceneNow(1);
    run.StepSeconds(0.5);
    EXPECT_EQ(TextOf("PlayButtonText"), "Level 7");
    // The header pads the number to two digits while the play button does not, hence "07" here and
    // "7" above.
    EXPECT_EQ(TextOf("LevelText"), "Level 07");
    EXPECT_EQ(TextOf("CoinText"), "250");
    EXPECT_EQ(TextOf("CoinAdsText"), "+1500");
    EXPECT_EQ(TextOf("MagnetTimeText"), "00:00");
    EXPECT_TRUE(Visible("SelectLevelButton"));
    EXPECT_TRUE(Visible("ArenaButton"));
    EXPECT_TRUE(Visible("ArenaHand")) << "the arena's first-time hand";
    EXPECT_FALSE(Visible("CompletedBanner"));
    EXPECT_FALSE(Visible("FailedBanner"));

    auto* ui = world.FindObjectOfType<game::UIManager>();
    Press("SettingsButton");
    EXPECT_EQ(ui->currentPage, "SettingPage");
    run.StepSeconds(0.5);
    EXPECT_TRUE(Visible("SettingsPopup"));
    EXPECT_TRUE(Visible("PlayButton")) << "the home page stays behind the settings";
    Press("SettingsCloseButton");
    EXPECT_EQ(ui->currentPage, "HomePage");
    // The page name changes at once, but the panel needs time to leave, so its absence is checked
    // half a second later.
    run.StepSeconds(0.5);
    EXPECT_FALSE(Visible("SettingPanel"));

    analytics.Clear();
    Press("CoinAdsButton");
    // Pressing the button records this event before the ad is answered. The list is compared as a
    // whole, so an extra report at this point would fail too.
    EXPECT_EQ(analytics.Described(),
              std::vector<std::string>{"analytics ChannelFollow Home=CoinInHome"});
    ASSERT_EQ(pending.size(), 1u);
    // Answers the parked request as a watched ad: 250 coins plus 1500 make the 1750 expected next.
    pending.front()(true);
    EXPECT_EQ(TextOf("CoinText"), "1750") << "the balance follows the payment";

    Press("PlayButton");
    // The load goes through a transition, so the active scene changes some steps after the press.
    // The limit keeps a start that does not happen from running on without end.
    run.StepUntil([&] { return world.activeSceneIndex() != 1; }, 120);
    // Level 7 sits at scene index 8.
    EXPECT_EQ(world.activeSceneIndex(), 8);
}

// The music and effects switches are one setting: the home's toggles show what the profile
// holds (what the pause page shows too), write it, and tell the level sounds.
TEST_F(HomeSceneTest, AProfileThatCannotBeSavedIsToldOnceOnTheFirstHomeScreen) {
    // Something other than a file where the profile should be: the game plays from memory.
    testing_support::TempDir data;
    // A directory stands where the database file should be, so the store cannot open it as a file
    // and has a save problem to report.
    std::filesystem::create_directory(data / "profile.db");
    // Declared after `data`, so the store is closed before the temporary folder object goes.
    auto unsaved = engine::PrefStore::Open(data / "profile.db");
    ASSERT_FALSE(unsaved->SaveProblem().empty());
    // Prefs keeps using this store until told otherwise, so the fixture's own store has to be put
    // back before `unsaved` leaves scope.
    engine::Prefs::Use(unsaved.get());
    // Two visits with the same unsaved store: the toast is expected on visit 0 and absent on visit
    // 1, which shows that it is tied to the first home screen and not to each load.
    for (int visit = 0; visit < 2; visit++) {
        SCOPED_TRACE(visit);
        world.LoadSceneNow(1);
        run.Step(2);
        EXPECT_EQ(Visible("ToastPanel") ? TextOf("ToastText") : "(no toast)",
                  visit == 0 ? std::string(game::kCannotSaveToast) : "(no toast)");
        run.StepSeconds(2.0);
    }
    // Back to the store that can save. This also ends the use of `unsaved` while it is still
    // alive.
    engine::Prefs::Use(&profile.store());
    world.LoadSceneNow(1);
    run.Step(2);
    EXPECT_FALSE(Visible("ToastPanel")) << "a profile that saves says nothing";
}

TEST_F(HomeSceneTest, TheSoundTogglesShowAndKeepTheOneSettingOfEveryScreen) {
    // The two settings start with opposite values, so toggles wired to each other's setting would
    // show up at once.
    GameConfig::SetUseMusic(false);
    GameConfig::SetUseSoundFX(true);
    world.LoadSceneNow(1);
    run.StepSeconds(0.5);
    // Looks the toggle up anew on each call, because loading the scene again builds new objects. A
    // missing object or component gives null, which the ASSERT_TRUE checks catch before the
    // pointers are used.
    auto toggle = [&](const char* name) {
        engine::GameObject* o = world.Find(name);
        return o ? o->GetComponent<engine::Toggle>() : nullptr;
    };
    Press("SettingsButton");
    run.StepSeconds(0.5);
    ASSERT_TRUE(toggle("MusicToggle") && toggle("SoundToggle"));
    EXPECT_FALSE(toggle("MusicToggle")->isOn());
    EXPECT_TRUE(toggle("SoundToggle")->isOn());

    std::vector<bool> told;
    engine::GameObject& ear = world.CreateObject("LevelSound");
    // Stands in for the level's sound object: it records each SetSound payload. The any_cast
    // throws if the event carries something other than a bool.
    game::EventDispatcher::RegisterListener(&ear, game::EventID::SetSound, 1,
                                            [&told](engine::Component*, const std::any& on) {
                                                told.push_back(std::any_cast<bool>(on));
                                            });
    // The effects go off and then the music on, yet `told` must hold one single false. A music
    // switch that also posted SetSound would add a second entry.
    toggle("SoundToggle")->SetIsOn(false);
    toggle("MusicToggle")->SetIsOn(true);
    EXPECT_FALSE(GameConfig::UseSoundFX());
    EXPECT_TRUE(GameConfig::UseMusic());
    EXPECT_EQ(told, std::vector<bool>{false}) << "the effects switch tells the level sounds";

    world.LoadSceneNow(1);  // the next visit shows what was kept
    run.StepSeconds(0.5);
    Press("SettingsButton");
    run.StepSeconds(0.5);
    ASSERT_TRUE(toggle("MusicToggle") && toggle("SoundToggle"));
    EXPECT_TRUE(toggle("MusicToggle")->isOn());
    EXPECT_FALSE(toggle("SoundToggle")->isOn());
}

// Tries six layouts, three banner ad states with and without coins to double, and measures the
// rectangles of the built scene instead of comparing pixels.
TEST_F(HomeSceneTest, TheCompletedBannerSitsClearOfTheTitleAndOfEveryButton) {
    // With a reward to double (the double reward under the banner, play on the left) and
    // without (play in the middle); with no banner ad, one at the bottom and one at the top.
    const std::pair<bool, game::BannerPosition> ads[] = {{false, game::BannerPosition::Bottom},
                                                         {true, game::BannerPosition::Bottom},
                                                         {true, game::BannerPosition::Top}};
    for (auto [ad, position] : ads)
        for (int won : {1200, 0}) {
            SCOPED_TRACE(std::to_string(won) + (ad ? " under a banner ad" : "") +
                         (ad && position == game::BannerPosition::Top ? " at the top" : ""));
            // The ad state is static and is set before the load, so the home is laid out for it
            // from the start. It is put back after the loops because it outlives the scene.
            game::CanvasDetechBanner::isShowBanner = ad;
            game::CanvasDetechBanner::bannerPosition = position;
            GameConfig::SetCurrentLevel(6);
            // The current level equals the unlocked one, as right after winning level 6.
            GameConfig::SetLevelUnlocked(6);
            // The arena button's first-time hint is marked as seen, so the visit is an ordinary
            // one without the hand.
            GameConfig::SetTutorialClickBtnArena(true);
            MainMenuManager::isWin = true;
            MainMenuManager::collectedWinGold = won;
            world.LoadSceneNow(1);
            // The entry decision comes after 0.2 s and, with a double reward, the play button
            // another 3 s later. At 3.4 s both are past, so the play button is among those
            // measured.
            run.StepSeconds(3.4);
            ASSERT_TRUE(Visible("CompletedBanner"));
            const engine::UiRect banner =
                Object("CompletedBanner").GetComponent<engine::RectTransform>()->canvasRect();
            // Two rectangles are apart when one lies wholly to a side of the other with at least 4
            // units between. With a banner from x 100 to 300, a button beside it must start at 304
            // or later, or end at 96 or earlier; the same goes for y.
            auto clear = [&](const engine::UiRect& r, const std::string& what) {
                constexpr float kGap = 4.0f;
                const bool apart =
                    r.x >= banner.x + banner.w + kGap || r.x + r.w + kGap <= banner.x ||
                    r.y >= banner.y + banner.h + kGap || r.y + r.h + kGap <= banner.y;
                EXPECT_TRUE(apart) << what << " touches the completed banner";
            };
            int buttons = 0;
            for (engine::Button* b : world.FindObjectsOfType<engine::Button>()) {
                // A hidden button still has a rectangle but covers nothing on the screen, so it
                // must not count.
                if (!b->gameObject().activeInHierarchy()) continue;
                buttons++;
                clear(b->gameObject().GetComponent<engine::RectTransform>()->canvasRect(),
                      b->gameObject().name());
            }
            // Guards the loop above: if the search found no buttons, the check would pass without
            // having compared anything.
            EXPECT_GT(buttons, 5);
            // The mark belongs to the double reward, which is not offered for 0 coins, so its
            // absence is accepted here.
            if (engine::GameObject* mark = world.Find("DoubleRewardButtonAdMark"))
                clear(mark->GetComponent<engine::RectTransform>()->canvasRect(), "the Ad mark");
            for (const char* word : {"TitleFrost", "TitleFire"})
                clear(Letters(word), word);
        }
    game::CanvasDetechBanner::isShowBanner = false;
    game::CanvasDetechBanner::bannerPosition = game::BannerPosition::Bottom;
}

// Takes each of the six cases through both title words and five top bar objects, 60 comparisons in
// all, since translated texts and the banner's place can both move things.
TEST_F(HomeSceneTest, TheTitleSitsClearOfTheTopBarInEveryLanguageAndBannerState) {
    struct Case {
        const char* language;
        bool banner;
        game::BannerPosition position;
    };
    const Case cases[] = {{"English", false, game::BannerPosition::Bottom},
                          {"English", true, game::BannerPosition::Bottom},
                          {"English", true, game::BannerPosition::Top},
                          {"Portuguese", true, game::BannerPosition::Bottom},
                          {"VietNamese", true, game::BannerPosition::Top},
                          {"VietNamese", false, game::BannerPosition::Bottom}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.language) + (c.banner ? " with a banner" : " without a banner") +
                     (c.position == game::BannerPosition::Top ? " at the top" : ""));
        // The language is chosen before the load, so that the scene comes up in it.
        game::CustomLocalization::SetLanguage(c.language);
        game::CanvasDetechBanner::isShowBanner = c.banner;
        game::CanvasDetechBanner::bannerPosition = c.position;
        world.LoadSceneNow(1);
        run.StepSeconds(1.0);
        for (const char* word : {"TitleFrost", "TitleFire"}) {
            // Uses the height of the letters and not the title's full rect, since the empty part
            // of that rect may reach under the top bar without being seen.
            const engine::UiRect title = Letters(word);
            for (const char* pill :
                 {"CoinPill", "HeartPill", "MagnetPill", "LevelPill", "SettingsButton"}) {
                const engine::UiRect r =
                    Object(pill).GetComponent<engine::RectTransform>()->canvasRect();
                // No gap is asked for here: edges that just touch count as apart, unlike the 4
                // units kept around the completed banner.
                const bool apart = r.x >= title.x + title.w || r.x + r.w <= title.x ||
                                   r.y >= title.y + title.h || r.y + r.h <= title.y;
                EXPECT_TRUE(apart) << pill << " overlaps " << word;
            }
        }
    }
    // Banner state and language are static and would otherwise carry over into later tests.
    game::CanvasDetechBanner::isShowBanner = false;
    game::CanvasDetechBanner::bannerPosition = game::BannerPosition::Bottom;
    game::CustomLocalization::ResetForTests();
}

TEST_F(HomeSceneTest, APlayTapBeforeTheHomeTakesInTheWinStartsNothing) {
    // Level 7 was just won: unlocked, its outcome waiting for the home to take it in.
    GameConfig::SetCurrentLevel(7);
    GameConfig::SetLevelUnlocked(7);
    GameConfig::SetGold(100.0f);
    MainMenuManager::isHome = false;
    MainMenuManager::isWin = true;
    MainMenuManager::collectedWinGold = 300;
    world.LoadSceneNow(1);
    // One step is far less than the 0.2 s the home waits before its entry decision, so the win is
    // still unhandled when the tap comes.
    run.Step(1);
    analytics.Clear();
    Press("TapToPlayButton");
    run.Step(1);
    EXPECT_EQ(world.activeSceneIndex(), 1);
    // Looks at both signs of a start under way, the world's pending load and the scene manager's
    // flag, because the active index alone would still be 1 during a transition.
    EXPECT_FALSE(world.sceneLoadPending() || game::SceneMgr::isLoading)
        << "a tap before the home took in the win would start level 7 again and drop the win";
    // Passes the decision at 0.2 s and the payment one second after it: 100 coins plus 300 give
    // 400, and the level moves from 7 to 8.
    run.StepSeconds(1.5);
    EXPECT_EQ(GameConfig::CurrentLevel(), 8);
    EXPECT_EQ(GameConfig::Gold(), 400.0f);
    const auto reports = analytics.Described();
    EXPECT_NE(std::find(reports.begin(), reports.end(), "analytics Lv_Com7"), reports.end());
    Press("TapToPlayButton");
    run.StepSeconds(2.0);
    EXPECT_EQ(world.activeSceneIndex(), 9) << "then the play tap starts level 8";
}

// The same early moment as in the test before, this time with the back key: it must not open the
// quit page until Lv_Com7 has been reported.
TEST_F(HomeSceneTest, TheBackKeyAsksNothingBeforeTheHomeTakesInTheWin) {
    GameConfig::SetCurrentLevel(7);
    GameConfig::SetLevelUnlocked(7);
    MainMenuManager::isHome = false;
    MainMenuManager::isWin = true;
    world.LoadSceneNow(1);
    run.Step(1);
    analytics.Clear();
    auto* back = world.FindObjectOfType<game::BackKeyController>();
    auto* ui = world.FindObjectOfType<game::UIManager>();
    ASSERT_TRUE(back && ui);
    back->Back();
    EXPECT_NE(ui->GetCurrentPage(), game::BackKeyController::kQuitPage)
        << "a quit before the home took in the win would keep level 7 unlocked, never reported";
    // Just past the 0.2 s wait, which is enough for the win to be taken in and reported; the coins
    // come later and do not matter here.
    run.StepSeconds(0.3);
    const auto reports = analytics.Described();
    EXPECT_NE(std::find(reports.begin(), reports.end(), "analytics Lv_Com7"), reports.end());
    back->Back();
    EXPECT_EQ(ui->GetCurrentPage(), game::BackKeyController::kQuitPage) << "then it asks";
}

// Opens the shop twice, because its two ways out, the close button and the back key, are separate
// paths that must both end on the home page.
TEST_F(HomeSceneTest, TheCardsButtonOpensThePersonalShopAndCloseOrBackBringsHomeBack) {
    GameConfig::SetCurrentLevel(3);
    GameConfig::SetLevelUnlocked(2);
    MainMenuManager::isHome = true;
    world.LoadSceneNow(1);
    run.StepSeconds(0.5);
    auto* ui = world.FindObjectOfType<game::UIManager>();
    auto* back = world.FindObjectOfType<game::BackKeyController>();
    ASSERT_TRUE(ui && back);
    Press("PersonalShopButton");
    EXPECT_EQ(ui->currentPage, "PersonalShopPage");
    run.StepSeconds(0.5);
    // The cards are named PersonalCard0 to PersonalCard4.
    for (int k = 0; k < 5; k++)
        EXPECT_TRUE(Visible(("PersonalCard" + std::to_string(k)).c_str()));
    EXPECT_TRUE(Visible("PersonalCardHand")) << "no card was ever turned";
    Press("PersonalShopCloseButton");
    EXPECT_EQ(ui->currentPage, "HomePage");
    Press("PersonalShopButton");
    run.StepSeconds(0.5);
    back->Back();
    EXPECT_EQ(ui->currentPage, "HomePage");
}

// The popup stands in front of the win: closing it lets the home take in the level. Two quick taps
// on close must still complete one level and pay once.
TEST_F(HomeSceneTest, TheNewSkinPopupClosedTwiceTakesInTheWinOnce) {
    GameConfig::SetCurrentLevel(7);
    GameConfig::SetLevelUnlocked(7);
    GameConfig::SetGold(100.0f);
    // A waiting new skin makes the entry decision open this popup instead of going on to the home
    // setup.
    GameConfig::SetNewSkinID(4);
    MainMenuManager::isHome = false;
    MainMenuManager::isWin = true;
    MainMenuManager::collectedWinGold = 300;
    world.LoadSceneNow(1);
    run.StepSeconds(0.3);
    ASSERT_EQ(world.FindObjectOfType<game::UIManager>()->GetCurrentPage(), "NewSkinPage");
    run.StepSeconds(game::NewSkinUI::kBackButtonDelay);  // the popup's back button shows
    analytics.Clear();
    // The pointer is fetched once and invoked twice with no step between, so the second tap
    // arrives before the popup had time to leave.
    auto* close = Object("NewSkinPageCloseButton").GetComponent<engine::Button>();
    ASSERT_TRUE(close);
    close->onClick.Invoke();
    close->onClick.Invoke();  // a second tap while the popup leaves
    run.StepSeconds(1.5);
    const auto reports = analytics.Described();
    EXPECT_EQ(std::count(reports.begin(), reports.end(), "analytics Lv_Com7"), 1);
    // The first close already moves the current level to 8, so a second run of the setup would
    // show up as a completion of level 8.
    EXPECT_EQ(std::count(reports.begin(), reports.end(), "analytics Lv_Com8"), 0)
        << "level 8 is not played yet";
    EXPECT_EQ(GameConfig::CurrentLevel(), 8);
    // 100 plus 300 paid once is 400; a second payment would make it 700.
    EXPECT_EQ(GameConfig::Gold(), 400.0f) << "the win's coins, once";
}

// Renders the whole home offscreen and samples a few colours, which catches things the object
// checks cannot see, such as a banner that is active but not drawn.
TEST_F(HomeSceneTest, AfterAWinTheHomeScreenReadsInAPicture) {
    std::string error;
    auto backend = engine::SdlBackend::CreateOffscreen(1280, 720, &error);
    ASSERT_TRUE(backend) << error;
    GameConfig::SetCurrentLevel(6);
    GameConfig::SetLevelUnlocked(6);
    GameConfig::SetTutorialClickBtnArena(true);
    GameConfig::SetGold(3400.0f);
    GameConfig::SetHeart(3.0f);
    GameConfig::SetMagnetTime(45.0f);
    MainMenuManager::isWin = true;
    MainMenuManager::collectedWinGold = 1200;
    world.LoadSceneNow(1);
    // Long enough for the decision, the payment and the delayed play button, so the picture shows
    // the finished state and not a moment in between.
    run.StepSeconds(3.4);
    // The offer is twice the won coins, 2 x 1200. The balance below has the plain win added
    // already: 3400 + 1200 = 4600.
    ASSERT_EQ(TextOf("DoubleRewardText"), "+ 2400");
    ASSERT_EQ(TextOf("CoinText"), "4600");
    ASSERT_TRUE(Visible("PlayButton"));
    // Drawn once, as the screen shows it now.
    engine::RenderSystem render(world, *backend);
    engine::UiSystem uiSystem(world);
    // The UI system is given the size of the offscreen picture, so the 1920 x 1080 canvas is
    // scaled by two thirds.
    uiSystem.SetScreenSize({1280.0f, 720.0f});
    render.Render();

    const auto pixels = backend->ReadPixels();
    // A canvas point (1920 x 1080, origin at the centre, y up) in the 1280 x 720 picture.
    auto at = [&](float x, float y) {
        const int px = static_cast<int>((x + 960.0f) * 1280.0f / 1920.0f);
        const int py = static_cast<int>((540.0f - y) * 720.0f / 1080.0f);
        const std::size_t i = (static_cast<std::size_t>(py) * 1280 + px) * 4;
        return std::array<int, 3>{pixels[i], pixels[i + 1], pixels[i + 2]};
    };
    // Adds up the differences of the three channels and allows less than 40, to leave room for
    // shading: (80, 190, 100) against (70, 200, 90) gives 30 and passes.
    auto near = [](std::array<int, 3> c, std::array<int, 3> want) {
        return std::abs(c[0] - want[0]) + std::abs(c[1] - want[1]) + std::abs(c[2] - want[2]) < 40;
    };
    EXPECT_TRUE(near(at(-300.0f, 208.0f), {70, 200, 90})) << "the green completed banner";
    EXPECT_TRUE(near(at(-600.0f, 85.0f), {70, 200, 90})) << "the play button on the left";
    EXPECT_TRUE(near(at(300.0f, 85.0f), {255, 200, 50})) << "the golden double reward";
    EXPECT_TRUE(near(at(-930.0f, 436.0f), {255, 200, 50})) << "the coin of the balance";

    // getenv gives null when the variable is unset, and then the temporary folder is used. `tmp`
    // must stay alive until the picture is written.
    const char* shots = std::getenv("FROSTFIRE_HOME_SHOTS");
    testing_support::TempDir tmp;
    const std::filesystem::path dir = shots ? std::filesystem::path(shots) : tmp.path();
    std::filesystem::create_directories(dir);
    EXPECT_TRUE(backend->SavePng(dir / "home_after_win.png", &error)) << error;
}

// The keyboard alone: arrows to a button, Return to press it, as a player who looks at the
// screen and steps towards what they want.
TEST_F(HomeSceneTest, TheKeyboardAloneSetsTheMusicAndStartsTheFirstLevel) {
    std::string error;
    auto backend = engine::SdlBackend::CreateOffscreen(1280, 720, &error);
    ASSERT_TRUE(backend) << error;
    engine::RenderSystem render(world, *backend);
    engine::UiSystem uiSystem(world);  // before the scene: the scene styles its focus ring
    engine::UiSdlInput keys(uiSystem);
    GameConfig::SetCurrentLevel(1);
    // The music starts on, so that one press on its toggle has to turn it off.
    GameConfig::SetUseMusic(true);
    MainMenuManager::isHome = true;
    world.LoadSceneNow(1);
    run.StepSeconds(0.5);
    render.Render();  // takes the picture's size

    // Sends a key down and a key up, as a real tap does, then lets 0.1 s pass so that the focus or
    // page change takes effect before the next look. Just the key down has to be taken by the UI.
    auto press = [&](SDL_Keycode key) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = key;
        EXPECT_TRUE(keys.Handle(e)) << "the home takes the keys";
        e.type = SDL_KEYUP;
        keys.Handle(e);
        run.StepSeconds(0.1);
    };
    // An empty name stands for no focus; it matches no widget, so reach keeps going.
    auto focused = [&]() -> std::string {
        const engine::Selectable* f = uiSystem.focused();
        return f ? f->gameObject().name() : "";
    };
    // Steps towards the widget with the arrow of the larger way left to go, or of the other
    // way when that arrow was taken from here already (the spatial choice may lead round).
    auto reach = [&](const char* name) {
        // Remembers which arrow was pressed on which widget, so that the walk does not repeat a
        // move that led it round in a circle.
        std::set<std::pair<std::string, SDL_Keycode>> tried;
        // At most 16 presses; after that the check at the end reports where the focus got stuck.
        for (int step = 0; step < 16 && focused() != name; step++) {
            const engine::Selectable* f = uiSystem.focused();
            const engine::GameObject* target = world.Find(name);
            ASSERT_TRUE(target) << name << " is not shown";
            // With nothing focused there is no place to measure from, so an arrow is pressed just
            // to bring the focus into the page.
            if (!f) {
                press(SDLK_DOWN);
                continue;
            }
            // The way from the focused widget's centre to the target's, in screen coordinates,
            // where y grows downwards: a positive y means the down arrow.
            const glm::vec2 to =
                target->GetComponent<engine::RectTransform>()->screenRect().center() -
                f->gameObject().GetComponent<engine::RectTransform>()->screenRect().center();
            const SDL_Keycode across = to.x > 0 ? SDLK_RIGHT : SDLK_LEFT;
            const SDL_Keycode upDown = to.y > 0 ? SDLK_DOWN : SDLK_UP;
            // For a way of (200, -50) this picks right, the longer part. When both parts are equal
            // the vertical arrow wins.
            SDL_Keycode key = std::abs(to.x) > std::abs(to.y) ? across : upDown;
            // insert reports false when this arrow was already tried from this widget; the arrow
            // of the other axis is taken instead.
            if (!tried.insert({f->gameObject().name(), key}).second)
                key = key == across ? upDown : across;
            // Records the substitute as well. When the first choice was kept, the pair is already
            // in the set and nothing changes.
            tried.insert({f->gameObject().name(), key});
            press(key);
        }
        ASSERT_EQ(focused(), name);
    };

    auto* pages = world.FindObjectOfType<game::UIManager>();
    reach("SettingsButton");
    EXPECT_TRUE(uiSystem.focusRingVisible());
    {
        // Draws again, as the earlier picture was made before the focus moved here and has no ring
        // on this button.
        render.Render();
        const char* shots = std::getenv("FROSTFIRE_HOME_SHOTS");
        testing_support::TempDir tmp;
        const std::filesystem::path dir = shots ? std::filesystem::path(shots) : tmp.path();
        std::filesystem::create_directories(dir);
        EXPECT_TRUE(backend->SavePng(dir / "home_focus_ring.png", &error)) << error;
    }
    // The presses in this test use Return, Space and the keypad's Enter in turn, so all three are
    // covered as ways to activate a widget.
    press(SDLK_RETURN);
    EXPECT_EQ(pages->currentPage, "SettingPage");
    run.StepSeconds(0.5);
    reach("MusicToggle");
    press(SDLK_RETURN);
    EXPECT_FALSE(GameConfig::UseMusic());
    reach("SettingsCloseButton");
    press(SDLK_SPACE);
    EXPECT_EQ(pages->currentPage, "HomePage");
    // Gives the settings page time to leave before the focus is led on to the play button of the
    // home page.
    run.StepSeconds(0.5);
    reach("PlayButton");
    // The profile has no unlocked level, so Play starts level 1, which sits at scene index 2.
    press(SDLK_KP_ENTER);
    run.StepUntil([&] { return world.activeSceneIndex() != 1; }, 120);
    EXPECT_EQ(world.activeSceneIndex(), 2) << "level 1";
}

}  // namespace
