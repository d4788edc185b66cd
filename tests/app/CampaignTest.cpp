// A new player's campaign through the game as it ships, headless, through the game's own scene
// table: start-up, then every shipped level played by its recorded solution (as `frostfire
// replay` plays it), home after each win and the home screen's Play button to go on; after every
// level the profile and the analytics reports are compared with what the game's rules give.
// Past the last shipped level Play only says that more levels are coming.
#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/DesktopServices.h"
#include "app/GameScenes.h"
#include "app/Options.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/content/Content.h"
#include "engine/content/Translator.h"
#include "engine/input/InputScript.h"
#include "engine/input/InputScriptPlayer.h"
#include "engine/render/NullBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/World.h"
#include "engine/services/Analytics.h"
#include "engine/services/RecordingAnalytics.h"
#include "engine/store/PrefStore.h"
#include "engine/store/Prefs.h"
#include "engine/time/DateClock.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/characters/CoinItem.h"
#include "game/core/AttributionToken.h"
#include "game/core/GameConfig.h"
#include "game/core/SceneIndex.h"
#include "game/home/MainMenuManager.h"
#include "game/home/ToastMgr.h"
#include "game/level/GameManager.h"
#include "game/level/LevelScene.h"
#include "game/level/LevelState.h"
#include "game/skins/HomeSkinUI.h"
#include "game/skins/NewSkinUI.h"
#include "support/GameRunBindings.h"
#include "support/ShippedLevels.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using game::GameConfig;

// After each level: what its recorded solution takes on the way (coins; the letters are the next
// missing ones of the word, two pickups a level) and how the profile then stands.
//
// A new shipped level needs its row at the end of kCampaign (the test fails until every shipped
// level has one). Replay its solution as the campaign reaches it and read the row off the
// summary (`frostfire --data-dir $(mktemp -d) replay --level N --input
// content/levels/solutions/level_NNN.json --json`):
//   level         N;
//   coins         the Coin pickups the solution takes (the map's Coin objects on its way; the
//                 summary's "coins" is 100 a pickup once the level is paid at home);
//   hearts        the balance after the level: the row before's, +2 when the solution takes the
//                 first free Heart ever (a free heart is offered only until one is taken);
//   word, letters the word being collected and its letters so far: each level's Letter pickups
//                 take the word's next missing letters; a complete word moves on to the next
//                 word with no letters ("CurrentIDWordIngame" and the letters in the profile);
//   interstitial  whether an interstitial plays after the win: from level 2 on, not after the
//                 levels listed below, and at most one a minute of game time (add up the
//                 solutions' "frames" / 60 since the last one);
//   tryOn         whether the map has a TryOnSkin pickup in a skin a new player does not own;
//   newSkin       the cage's skinID for a rescue level whose skin the player does not own yet,
//                 else 0.
// When the row is wrong the failure names the column and the value the game gave.
struct AfterLevel {
    int level;
    int coinsTaken;       // coin pickups the solution takes, 100 coins each, paid at home
    int hearts;           // the heart balance: 1 at first, +2 for the one free heart ever taken
    int word;             // CurrentIDWordIngame: the word being collected
    std::string letters;  // its letters collected so far, in word order
    bool interstitial;    // an interstitial plays after the win
    bool tryOnOffer;      // the level shows a try-on pickup (its ad offer is reported shown)
    int newSkin;          // the rescued skin the home offers first (NewSkinID), 0 for none
};

// The words: ZANTIK (levels 1-3), MORVILAN (4-7), BLUE (8-9), RED (10-11), BEST (12-13),
// PERFECTGIRL (14-20), COOLBOY (21-25), STAR (26-27), TWINKLE (28-33), PROFESSIONAL (34-).
// Interstitials: after a level from LevelShowInter (2) on, except the levels 1, 3, 4, 6, 8, 20,
// 21, 25, 26, 35, and at most one a minute of game time (the first one at once): levels 7, 10,
// 12, 14, 16, 18, 23, 28, 29, 31, 32, 34, 37 and 39 end less than a minute after the last one.
// clang-format off
const std::vector<AfterLevel> kCampaign = {
    // level coins hearts word letters       interstitial tryOn newSkin
    {1,      4,    1,     0,   "ZA",         false,       false, 0},
    {2,      6,    3,     0,   "ZANT",       true,        false, 0},  // the free heart
    {3,      3,    3,     1,   "",           false,       false, 1},  // ZANTIK complete
    {4,      7,    3,     1,   "MO",         false,       false, 0},
    {5,      3,    3,     1,   "MORV",       true,        false, 0},
    {6,      7,    3,     1,   "MORVIL",     false,       false, 0},
    {7,      6,    3,     2,   "",           false,       false, 0},  // MORVILAN complete
    {8,      6,    3,     2,   "BL",         false,       true,  0},  // skin 12 to try
    {9,      6,    3,     3,   "",           true,        false, 0},  // BLUE complete
    {10,     5,    3,     3,   "RE",         false,       false, 0},  // its free heart is not offered again
    {11,     4,    3,     4,   "",           true,        false, 0},  // RED complete
    {12,     5,    3,     4,   "BE",         false,       false, 0},
    {13,     4,    3,     5,   "",           true,        false, 0},  // BEST complete
    {14,     2,    3,     5,   "PE",         false,       false, 0},
    {15,     4,    3,     5,   "PERF",       true,        false, 3},  // the rescued skin 3
    {16,     5,    3,     5,   "PERFEC",     false,       false, 0},
    {17,     4,    3,     5,   "PERFECTG",   true,        false, 0},
    {18,     5,    3,     5,   "PERFECTGI",  false,       false, 0},
    {19,     4,    3,     5,   "PERFECTGIR", true,        false, 0},
    {20,     2,    3,     6,   "",           false,       false, 0},  // PERFECTGIRL complete
    {21,     4,    3,     6,   "C",          false,       false, 0},
    {22,     4,    3,     6,   "CO",         true,        false, 0},
    {23,     5,    3,     6,   "COOL",       false,       false, 0},
    {24,     5,    3,     6,   "COOLBO",     true,        false, 0},
    {25,     5,    3,     7,   "",           false,       false, 4},  // COOLBOY complete; the rescued skin 4
    {26,     2,    3,     7,   "ST",         false,       false, 0},
    {27,     2,    3,     8,   "",           true,        false, 0},  // STAR complete
    {28,     4,    3,     8,   "TW",         false,       false, 0},
    {29,     4,    3,     8,   "TWI",        false,       false, 0},
    {30,     5,    3,     8,   "TWIN",       true,        false, 0},
    {31,     3,    3,     8,   "TWINK",      false,       false, 0},
    {32,     3,    3,     8,   "TWINKL",     false,       false, 0},
    {33,     2,    3,     9,   "",           true,        false, 0},  // TWINKLE complete
    {34,     2,    3,     9,   "",           false,       false, 0},
    {35,     5,    3,     9,   "PR",         false,       false, 6},  // the rescued skin 6
    {36,     4,    3,     9,   "PRO",        true,        false, 0},
    {37,     4,    3,     9,   "PROF",       false,       false, 0},
    {38,     4,    3,     9,   "PROFE",      true,        false, 0},
    {39,     4,    3,     9,   "PROFES",     false,       false, 0},
    {40,     5,    3,     9,   "PROFESSI",   true,        false, 0},
};
// clang-format on

// Every arrival at home: each ad button of the home page reports that it is shown.
const std::vector<std::string> kHomeAdsShown = {"analytics ADS_REWARD_DISPLAY Home=CoinInHome",
                                                "analytics ADS_REWARD_DISPLAY Home=LiveInHome",
                                                "analytics ADS_REWARD_DISPLAY Home=MagnetInHome",
                                                "analytics ADS_REWARD_DISPLAY Home=SkipInHome"};

// The letters collected of the current word, in word order.
std::string CollectedLetters() {
    std::vector<game::LetterInGameInfo> letters = GameConfig::CollectedLetters();
    std::sort(letters.begin(), letters.end(),
              [](const auto& a, const auto& b) { return a.position < b.position; });
    std::string out;
    for (const auto& l : letters)
        out += l.letter;
    return out;
}

// The game run headless through its scene table, on a fresh profile held in memory, with the
// desktop services of `frostfire --headless` (every ad plays to its end).
class Campaign {
public:
    Campaign() {
        std::string error;
        services = app::DesktopServices::Create(world, app::Options{}, false, data.path(), &error);
        if (!services) ADD_FAILURE() << error;
        app::RegisterGameScenes(world.scenes());
        loadListener = world.AddSceneLoadedListener([this](int index) { loads.push_back(index); });
    }
    ~Campaign() { world.RemoveSceneLoadedListener(loadListener); }

    void Frame() {
        if (services) services->WaitForRemoteConfig();
        world.Frame(1.0 / 60.0);
    }
    // Whether the scene was loaded since loads held `mark` entries.
    bool LoadedSince(std::size_t mark, int scene) const {
        return std::find(loads.begin() + static_cast<long>(mark), loads.end(), scene) !=
               loads.end();
    }
    // Runs frames until the scene has been loaded since `mark` (at most `seconds`).
    bool RunUntilLoaded(std::size_t mark, int scene, double seconds) {
        for (int i = 0; i < seconds * 60 && !LoadedSince(mark, scene); i++)
            Frame();
        return LoadedSince(mark, scene);
    }
    void RunSeconds(double seconds) {
        for (int i = 0; i < seconds * 60; i++)
            Frame();
    }
    // Plays an input script from the next frame on, calling `watch` after every frame; the
    // errors of its clicks, if any.
    std::vector<std::string> Play(engine::InputScript script,
                                  const std::function<void()>& watch = {}) {
        engine::InputScriptPlayer player(world, std::move(script), &ui);
        while (!player.finished()) {
            if (services) services->WaitForRemoteConfig();
            player.Step();
            if (watch) watch();
        }
        return player.errors();
    }
    std::vector<std::string> Click(const std::string& button) {
        engine::InputScript press;
        press.frames = 1;
        press.clicks.push_back({1, button});
        return Play(std::move(press));
    }
    std::vector<std::string> PressPlay() { return Click("PlayButton"); }
    int ActiveCoins() { return static_cast<int>(world.FindObjectsOfType<game::CoinItem>().size()); }
    // The reports since the last call, as readable lines.
    std::vector<std::string> NewReports() {
        std::vector<std::string> lines = analytics.Described();
        std::vector<std::string> fresh(lines.begin() + static_cast<long>(reported), lines.end());
        reported = lines.size();
        return fresh;
    }
    bool Shown(const std::string& name) {
        engine::GameObject* o = world.Find(name);
        return o && o->activeInHierarchy();
    }
    std::string ToastText() {
        if (!game::ToastMgr::HasLiveInstance()) return "";
        const game::ToastMgr& toast = game::ToastMgr::Instance();
        return toast.showing() && toast.text ? toast.text->text : "";
    }

    testing_support::TempDir data;
    std::unique_ptr<engine::PrefStore> store = engine::PrefStore::InMemory();
    engine::RecordingAnalytics analytics;
    testing_support::GameRunBindings bindings{*store, &analytics};
    engine::World world;
    std::unique_ptr<app::DesktopServices> services;
    engine::NullBackend backend;
    engine::RenderSystem renderer{world, backend};
    engine::UiSystem ui{world};
    std::vector<int> loads;
    int loadListener = 0;
    std::size_t reported = 0;
};

// The recorded solution of a shipped level (a failure names what did not load).
std::optional<engine::InputScript> Solution(int level) {
    const fs::path solution = fs::path(FROSTFIRE_SOURCE_CONTENT_DIR) / "levels" / "solutions" /
                              (fs::path(game::LevelMapName(level)).filename().string() + ".json");
    std::vector<std::string> errors;
    std::optional<engine::InputScript> script = engine::InputScript::Load(solution, errors);
    if (!script) ADD_FAILURE() << testing::PrintToString(errors);
    return script;
}

TEST(CampaignTest, ANewPlayerWinsEveryShippedLevelAndHomeSaysMoreAreComing) {
    engine::LogCapture quiet;
    Campaign game;
    ASSERT_TRUE(game.world.LoadSceneNow(game::kStartUpScene));
    // A fresh install goes from the splash straight into level 1.
    ASSERT_TRUE(game.RunUntilLoaded(0, game::LevelBuildIndex(1), 10.0));

    // Every shipped level has its row, in order.
    std::vector<int> rows;
    for (const AfterLevel& row : kCampaign)
        rows.push_back(row.level);
    ASSERT_EQ(rows, testing_support::ShippedLevelNumbers())
        << "kCampaign needs one row per shipped level (see how to add one above)";
    const int lastLevel = kCampaign.back().level;

    float gold = 0.0f;
    for (const AfterLevel& row : kCampaign) {
        SCOPED_TRACE("level " + std::to_string(row.level));
        if (row.level > 1) {
            const std::size_t mark = game.loads.size();
            EXPECT_EQ(game.PressPlay(), std::vector<std::string>{});
            ASSERT_TRUE(game.RunUntilLoaded(mark, game::LevelBuildIndex(row.level), 5.0));
        }
        const std::size_t levelMark = game.loads.size();
        std::optional<engine::InputScript> script = Solution(row.level);
        ASSERT_TRUE(script);
        const int coinsOnMap = game.ActiveCoins();
        bool won = false;
        int coinsLeft = coinsOnMap;
        // The script plays on past the win, into the way home.
        EXPECT_EQ(game.Play(std::move(*script),
                            [&] {
                                if (!game::GameManager::LiveInstance()) return;
                                won |= game::GameManager::LevelWon();
                                coinsLeft = game.ActiveCoins();
                            }),
                  std::vector<std::string>{});
        ASSERT_TRUE(won) << "the solution did not win";
        EXPECT_EQ(coinsOnMap - coinsLeft, row.coinsTaken) << "coins the solution took";
        ASSERT_TRUE(game.RunUntilLoaded(levelMark, game::kHomeScene, 20.0));
        game.RunSeconds(2.0);  // the entry decision, then the celebration pays
        EXPECT_EQ(GameConfig::NewSkinID(), row.newSkin);
        if (row.newSkin != 0) {
            // The rescued skin's offer comes first; closing it lets the home go on.
            EXPECT_TRUE(game.Shown("NewSkinPagePopup"));
            game.RunSeconds(game::NewSkinUI::kBackButtonDelay);  // its close shows after 3 s
            EXPECT_EQ(game.Click("NewSkinPageCloseButton"), std::vector<std::string>{});
            game.RunSeconds(2.0);
            EXPECT_EQ(GameConfig::NewSkinID(), 0);
            EXPECT_TRUE(GameConfig::IsUnlockedSkin(row.newSkin)) << "the rescue gives the skin";
            if (row.level == 3) {
                // The home's skin panel shows skin 0, worn; the next one is the rescued skin 1,
                // which the player now wears (and plays the rest in).
                EXPECT_EQ(game.Click("SkinNextButton"), std::vector<std::string>{});
                ASSERT_EQ(game::HomeSkinUI::Instance().index, row.newSkin);
                EXPECT_EQ(game.Click("SkinSelectButton"), std::vector<std::string>{});
                EXPECT_EQ(GameConfig::SelectedSkin(), row.newSkin);
            }
        }

        gold += 100.0f * static_cast<float>(row.coinsTaken);
        EXPECT_FLOAT_EQ(GameConfig::Gold(), gold);
        EXPECT_FLOAT_EQ(GameConfig::Heart(), static_cast<float>(row.hearts));
        EXPECT_EQ(GameConfig::LastestLevel(), row.level);
        EXPECT_EQ(GameConfig::LevelUnlocked(), row.level);
        EXPECT_EQ(GameConfig::CurrentLevel(), row.level + 1) << "home offers the next level";
        EXPECT_EQ(GameConfig::CurrentIDWordIngame(), row.word);
        EXPECT_EQ(CollectedLetters(), row.letters);
        EXPECT_EQ(engine::Prefs::Store().GetInt(GameConfig::OtherKey::Win, 0), row.level);
        EXPECT_TRUE(game.Shown("CompletedBanner"));
        EXPECT_FALSE(game.Shown("FailedBanner"));

        // The reports of the level: the start-up's (before level 1) or the Play button's, the
        // level's first start, the interstitial's, and the completion at home with the
        // milestone attribution of levels 5, 10, ...
        std::vector<std::string> expected;
        if (row.level == 1)
            expected = {"analytics StartSPL", "analytics StartSPL_Only", "analytics EndSPL_Only",
                        "analytics EndSPL"};
        else
            expected = {"analytics ChannelFollow Home=PlayGame"};
        expected.push_back("analytics Lv_Start" + std::to_string(row.level));
        if (row.tryOnOffer) expected.push_back("analytics ADS_REWARD_DISPLAY Game=TrySkinInGame");
        if (row.interstitial) {
            expected.push_back("analytics Inter_Impression");
            expected.push_back("attribution " + game::AttributionToken::inter_impression);
        }
        expected.insert(expected.end(), kHomeAdsShown.begin(), kHomeAdsShown.end());
        expected.push_back("analytics Lv_Com" + std::to_string(row.level));
        if (auto token = game::AttributionToken::LevelCompleted(row.level); token && row.level != 1)
            expected.push_back("attribution " + *token);
        EXPECT_EQ(game.NewReports(), expected);
    }

    // Past the last shipped level: Play goes home again, says more levels are coming, and pays
    // and reports nothing.
    for (int press = 1; press <= 2; press++) {
        SCOPED_TRACE("Play past the last level, press " + std::to_string(press));
        const std::size_t mark = game.loads.size();
        EXPECT_EQ(game.PressPlay(), std::vector<std::string>{});
        ASSERT_TRUE(game.RunUntilLoaded(mark, game::kHomeScene, 5.0));
        game.RunSeconds(0.5);
        EXPECT_EQ(game.ToastText(), engine::Translator::Translate(game::kComingSoonToast));
        game.RunSeconds(1.5);
        EXPECT_FLOAT_EQ(GameConfig::Gold(), gold);
        EXPECT_EQ(GameConfig::CurrentLevel(), lastLevel + 1);
        EXPECT_EQ(GameConfig::LevelUnlocked(), lastLevel);
        EXPECT_FALSE(game.Shown("FailedBanner"));
        EXPECT_FALSE(game.Shown("CompletedBanner"));
        EXPECT_TRUE(game.Shown("PlayButton"));
        std::vector<std::string> expected = {"analytics ChannelFollow Home=PlayGame"};
        expected.insert(expected.end(), kHomeAdsShown.begin(), kHomeAdsShown.end());
        EXPECT_EQ(game.NewReports(), expected);
    }

    // A finished level replayed from the level select page and won: the home's play button is
    // back on the next new level.
    {
        SCOPED_TRACE("level 2 replayed from the level select page");
        EXPECT_EQ(game.Click("SelectLevelButton"), std::vector<std::string>{});
        game.RunSeconds(0.5);
        const std::size_t mark = game.loads.size();
        EXPECT_EQ(game.Click("LevelItem2"), std::vector<std::string>{});
        ASSERT_TRUE(game.RunUntilLoaded(mark, game::LevelBuildIndex(2), 5.0));
        const std::size_t levelMark = game.loads.size();
        std::optional<engine::InputScript> script = Solution(2);
        ASSERT_TRUE(script);
        bool won = false;
        EXPECT_EQ(game.Play(std::move(*script),
                            [&] {
                                if (game::GameManager::LiveInstance())
                                    won |= game::GameManager::LevelWon();
                            }),
                  std::vector<std::string>{});
        ASSERT_TRUE(won) << "the replay did not win";
        ASSERT_TRUE(game.RunUntilLoaded(levelMark, game::kHomeScene, 20.0));
        game.RunSeconds(2.0);
        EXPECT_TRUE(game.Shown("CompletedBanner")) << "the replay's win is shown";
        EXPECT_EQ(GameConfig::LevelUnlocked(), lastLevel);
        EXPECT_EQ(GameConfig::CurrentLevel(), lastLevel + 1);
        EXPECT_EQ(game.world.Find("PlayButtonText")->GetComponent<engine::Text>()->text,
                  game::MainMenuManager::LevelLabel(lastLevel + 1));
    }
}

}  // namespace
