// No silent buttons: every game scene of the scene table (start-up, home, every shipped level,
// the arena) is built as the game runs it, headless, and every button and toggle a player can
// reach is clicked, each in a fresh copy of the state it was found in. The exploration is
// breadth-first: the buttons of a scene as it settles, then the buttons that a click brought up
// (a popup, another page), each state rebuilt from scratch by replaying the clicks that led
// there, down to kDepth clicks. A click that leaves the scene ends its path.
//
// A click must do something a player can see or keep, or the test fails with the scene, the
// clicks that led there and the button's name:
//   - the page of the scene's navigation (UIManager) changed;
//   - the set of active objects under the canvases changed (a popup, a panel, a toast);
//   - a scene load was asked for;
//   - a sound other than the click every kit button makes ("button", "Click") started or stopped;
//   - a profile value changed;
//   - a full-screen ad showed (the desktop ad network plays it to its end, so a reward is paid);
//   - a link was opened;
//   - the program was asked to quit.
// Before a click the state is settled: frames run until none of these changes by itself. The
// HUD is the same in every level: it is explored fully in level 1, and the other levels only
// have the buttons that level 1 did not show clicked.
#include <algorithm>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "app/DesktopServices.h"
#include "app/GameScenes.h"
#include "app/Options.h"
#include "engine/audio/AudioMixer.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/content/Content.h"
#include "engine/content/Translator.h"
#include "engine/platform/EventPump.h"
#include "engine/render/NullBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/World.h"
#include "engine/services/AdNetwork.h"
#include "engine/services/CurlPictureDownloader.h"
#include "engine/services/LinkOpener.h"
#include "engine/services/PictureDownloader.h"
#include "engine/services/RecordingLinkOpener.h"
#include "engine/services/SimulatedAdNetwork.h"
#include "engine/store/PrefStore.h"
#include "engine/store/Prefs.h"
#include "engine/time/DateClock.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiSystem.h"
#include "game/ads/AdsMessagePanel.h"
#include "game/ads/ItemType.h"
#include "game/core/API.h"
#include "game/core/EventDispatcher.h"
#include "game/core/GameConfig.h"
#include "game/core/SceneIndex.h"
#include "game/core/SceneMgr.h"
#include "game/home/BackKeyController.h"
#include "game/home/MainMenuManager.h"
#include "game/home/UIManager.h"
#include "game/level/GameManager.h"
#include "game/level/LevelScene.h"
#include "game/level/LevelState.h"
#include "game/localisation/checkVersionGame.h"
#include "support/GameRunBindings.h"
#include "support/SceneQueries.h"
#include "support/TempDir.h"

namespace {

using game::GameConfig;

// The step of a path that presses the back key (Escape) instead of clicking.
constexpr std::string_view kBackKey = "the back key";

// The deepest click path explored: a button, the popup it opens, a button of that popup.
constexpr std::size_t kDepth = 3;

// Buttons that may do nothing a player can see or keep, each with its reason.
const std::map<std::string, std::string>& AllowList() {
    static const std::map<std::string, std::string> list = {
        {"the back key on RevivePage",
         "the revive offer waits for the player's answer: its buttons answer, the back key "
         "does not"},
    };
    return list;
}

// Buttons that do nothing in some states and something in others, each with its reason: they
// may be silent, and they are not asked to stay silent.
const std::map<std::string, std::string>& SometimesSilent() {
    static const std::map<std::string, std::string> list = {
        {"PremiumTab", "a tap on the tab the skin shop shows keeps it shown"},
        {"RescueTab", "a tap on the tab the skin shop shows keeps it shown"},
        {"CoinTab", "a tap on the tab the skin shop shows keeps it shown"},
        {"SkinTile2", "the premium tab opens previewing skin 2: a tap on it previews it again"},
        {"SkinTile1", "the rescue tab opens previewing skin 1: a tap on it previews it again"},
        {"SkinTile10", "the coin tab opens previewing skin 10: a tap on it previews it again"},
    };
    return list;
}

// Where a game run starts: the scene, the profile it is met with, and how it was reached.
struct Start {
    std::string name;
    int scene;
    std::function<void()> profile = [] {};
    std::function<void()> arrival = [] {};
    bool movesOn = false;  // the scene goes on by itself: its buttons are taken at once
    std::function<void()> then = [] {};  // what happens once the scene runs
};

// A player who has won six levels and has coins, lives and the daily reward behind them.
void SeasonedProfile() {
    GameConfig::SetLevelUnlocked(6);
    GameConfig::SetLastestLevel(6);
    GameConfig::SetCurrentLevel(7);
    GameConfig::SetGold(2000.0f);
    GameConfig::SetDay(1);
    GameConfig::SetFirstDay(engine::DateClock::DayOfYear(engine::DateClock::Now()));
}

// What a player can see or keep, as it stands.
struct Snapshot {
    std::string page;
    std::set<const engine::GameObject*> shown;  // active objects under a canvas
    std::map<std::string, engine::PrefValue> profile;
    int sounds = 0;  // voices started, stopped, paused or resumed, the click sounds aside
    std::size_t links = 0;
    std::size_t loads = 0;
    bool loading = false;
    bool quit = false;
    bool operator==(const Snapshot&) const = default;
};

// One game run, on a fresh in-memory profile with the desktop services of `frostfire
// --headless` (every ad plays to its end), links recorded instead of opened.
class Game {
public:
    explicit Game(const Start& start) {
        std::string error;
        services = app::DesktopServices::Create(world, app::Options{}, false, data.path(), &error);
        if (!services) ADD_FAILURE() << error;
        engine::LinkOpener::Use(&links);
        app::RegisterGameScenes(world.scenes());
        loadListener = world.AddSceneLoadedListener([this](int) { loads++; });
        start.profile();
        if (start.scene != game::kStartUpScene) {
            world.LoadSceneNow(game::kStartUpScene);
            Frames(2);
        }
        start.arrival();
        world.LoadSceneNow(start.scene);
        loads = 0;
        Frames(2);
        start.then();
        if (!start.movesOn) Settle();
    }
    ~Game() { world.RemoveSceneLoadedListener(loadListener); }
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    void Frames(int n) {
        for (int i = 0; i < n; i++) {
            // The workers' results come in on the frame they are due, however fast the threads.
            if (services) services->WaitForRemoteConfig();
            if (auto* pictures = dynamic_cast<engine::CurlPictureDownloader*>(
                    engine::PictureDownloader::Bound()))
                pictures->WaitForWorker(2.0);
            world.Frame(1.0 / 60.0);
            adShown |= AdShowing();
        }
    }
    // Runs until nothing a player can see changes by itself for 2.5 seconds (longer than the
    // ad loading screen's wait), at most 15 s.
    void Settle(bool forgetAds = true) {
        for (int i = 0; i < 6; i++) {
            const Snapshot before = Snap();
            Frames(150);
            if (Snap() == before && !AdShowing()) break;
        }
        if (forgetAds) adShown = false;
    }

    static bool AdShowing() {
        auto* network = dynamic_cast<engine::SimulatedAdNetwork*>(engine::AdNetwork::Bound());
        return network && network->fullScreenShowing();
    }

    Snapshot Snap() const {
        Snapshot s;
        if (auto* nav = world.FindObjectOfType<game::UIManager>()) s.page = nav->currentPage;
        for (const auto& o : world.objects())
            if (o->activeInHierarchy() && !o->destroyPending() &&
                o->GetComponentInParent<engine::Canvas>())
                s.shown.insert(o.get());
        for (engine::PrefStore::Entry& e : store->Entries())
            s.profile.emplace(std::move(e.key), std::move(e.value));
        const engine::AudioLog& log = engine::AudioMixer::log();
        for (engine::AudioEvent e :
             {engine::AudioEvent::Play, engine::AudioEvent::OneShot, engine::AudioEvent::Pause,
              engine::AudioEvent::UnPause, engine::AudioEvent::Stop})
            s.sounds += log.Count(e);
        s.sounds -= log.PlayCount("button") + log.PlayCount("Click");
        s.links = links.asked.size();
        s.loads = loads;
        s.loading = game::SceneMgr::isLoading || world.sceneLoadPending();
        s.quit = engine::EventPump::Main().quitRequested();
        return s;
    }

    // Whether a click at the object's centre reaches it (or a part of it), uncovered.
    bool Reachable(const engine::GameObject& o) const {
        return testing_support::ReachableByPointer(ui, o);
    }
    static bool IsButton(const engine::GameObject& o) {
        const auto* b = o.GetComponent<engine::Button>();
        const auto* t = o.GetComponent<engine::Toggle>();
        return (b && b->IsInteractable()) || (t && t->IsInteractable());
    }
    // The names of the buttons and toggles a player can click now, with the back key's step
    // last.
    std::vector<std::string> Buttons() const {
        std::set<std::string> names;
        for (const auto& o : world.objects())
            if (IsButton(*o) && Reachable(*o)) names.insert(o->name());
        std::vector<std::string> out(names.begin(), names.end());
        if (std::string back = BackStep(); !back.empty()) out.push_back(std::move(back));
        return out;
    }
    // The step that presses the back key on the page shown now ("" without a back key).
    std::string BackStep() const {
        if (!world.FindObjectOfType<game::BackKeyController>()) return "";
        auto* nav = world.FindObjectOfType<game::UIManager>();
        return std::string(kBackKey) + (nav ? " on " + nav->currentPage : "");
    }
    // Clicks the button of that name as a pointer would, or presses the back key for a back
    // step; false when none can be clicked.
    bool Click(const std::string& name) {
        if (name.starts_with(kBackKey)) {
            if (name != BackStep()) return false;
            world.FindObjectOfType<game::BackKeyController>()->Back();
            return true;
        }
        for (const auto& o : world.objects())
            if (o->name() == name && IsButton(*o) && Reachable(*o)) {
                ui.Tap(o->GetComponent<engine::RectTransform>()->screenRect().center());
                return true;
            }
        return false;
    }

    testing_support::TempDir data;
    std::unique_ptr<engine::PrefStore> store = engine::PrefStore::InMemory();
    engine::RecordingLinkOpener links;
    testing_support::GameRunBindings bindings{*store};
    engine::World world;
    std::unique_ptr<app::DesktopServices> services;
    engine::NullBackend backend;
    engine::RenderSystem renderer{world, backend};
    engine::UiSystem ui{world};
    std::size_t loads = 0;
    int loadListener = 0;
    bool adShown = false;
};

// What a click did, in words ("" for nothing).
std::string Effect(const Snapshot& before, const Snapshot& after, bool adShown) {
    std::vector<std::string> seen;
    if (after.page != before.page) seen.push_back("page " + before.page + " -> " + after.page);
    if (after.shown != before.shown) {
        std::string names;
        int hidden = 0, more = 0;
        for (const engine::GameObject* o : after.shown)
            if (!before.shown.count(o) && names.size() < 60)
                names += (names.empty() ? "" : " ") + o->name();
            else if (!before.shown.count(o))
                more++;
        for (const engine::GameObject* o : before.shown)
            hidden += after.shown.count(o) ? 0 : 1;
        seen.push_back("shown [" + names + (more ? " ..." : "") + "] hidden " +
                       std::to_string(hidden));
    }
    if (after.loads != before.loads || (after.loading && !before.loading))
        seen.push_back("scene load");
    if (after.sounds != before.sounds) seen.push_back("sound");
    if (after.profile != before.profile) seen.push_back("profile changed");
    if (adShown) seen.push_back("ad shown");
    if (after.links != before.links) seen.push_back("link opened");
    if (after.quit && !before.quit) seen.push_back("quit");
    std::string out;
    for (const std::string& s : seen)
        out += (out.empty() ? "" : ", ") + s;
    return out;
}

std::string PathText(const std::vector<std::string>& path) {
    std::string out;
    for (const std::string& step : path)
        out += step + " > ";
    return out;
}

struct Findings {
    struct Silent {
        std::string where;  // "scene: path > "
        std::string button;
    };
    std::vector<Silent> silent;
    std::map<std::string, std::string> effects;  // button -> what its click did
    std::set<std::string> built;  // every button and toggle the scenes hold, shown or not
};

// Explores one start, clicking every button whose name is not in `clicked` yet (and adding
// each to it).
void Explore(const Start& start, std::set<std::string>& clicked, Findings& findings) {
    std::deque<std::vector<std::string>> paths = {{}};
    std::set<std::vector<std::string>> states;  // the button lists met so far
    while (!paths.empty()) {
        const std::vector<std::string> path = paths.front();
        paths.pop_front();
        auto replay = [&](Game& game) {
            for (const std::string& step : path) {
                if (!game.Click(step)) {
                    ADD_FAILURE() << start.name << ": " << PathText(path) << step
                                  << " could not be clicked again";
                    return false;
                }
                game.Settle();
            }
            return true;
        };
        std::vector<std::string> buttons;
        {
            Game game(start);
            if (!replay(game)) continue;
            buttons = game.Buttons();
            states.insert(buttons);
            for (const auto& o : game.world.objects())
                if (o->GetComponent<engine::Button>() || o->GetComponent<engine::Toggle>())
                    findings.built.insert(o->name());
        }
        for (const std::string& button : buttons) {
            if (!clicked.insert(button).second) continue;
            Game game(start);
            if (!replay(game)) break;
            const Snapshot before = game.Snap();
            game.adShown = false;
            if (!game.Click(button)) {
                ADD_FAILURE() << start.name << ": " << PathText(path) << button
                              << " could not be clicked";
                continue;
            }
            // What shows at once (a toast, a popup), then what it came to once settled (an ad
            // played and paid, a scene loaded).
            game.Frames(30);
            const std::string atOnce = Effect(before, game.Snap(), game.adShown);
            game.Settle(false);
            const Snapshot after = game.Snap();
            const std::string settled = Effect(before, after, game.adShown);
            const std::string effect = settled.empty() ? atOnce : settled;
            findings.effects[button] = effect;
            if (effect.empty()) {
                findings.silent.push_back({start.name + ": " + PathText(path), button});
                continue;
            }
            const bool left = after.loading || after.loads != before.loads || after.quit;
            if (left || path.size() + 1 >= kDepth) continue;
            // A state with buttons not met before is explored in its turn.
            if (states.insert(game.Buttons()).second) {
                std::vector<std::string> next = path;
                next.push_back(button);
                paths.push_back(std::move(next));
            }
        }
    }
}

TEST(EveryButtonTest, EveryButtonOfEveryScreenDoesSomethingAPlayerCanSeeOrKeep) {
    engine::LogCapture quiet;
    engine::Content::SetRoot(FROSTFIRE_SOURCE_CONTENT_DIR);
    Findings findings;
    using game::MainMenuManager;
    auto afterAWin = [] {
        MainMenuManager::isHome = false;
        MainMenuManager::isWin = true;
        MainMenuManager::collectedWinGold = 1200;  // enough to be offered the double
    };
    auto secondStart = [] {
        SeasonedProfile();
        engine::Prefs::Store().SetInt(GameConfig::OtherKey::FirstOpenMoreGame, 1);
    };
    auto rescuedSkin = [] {
        SeasonedProfile();
        GameConfig::SetNewSkinID(1);
    };
    auto newerVersion = [] {
        game::API::Instance().ApiInfor_.versionCode = game::checkVersionGame::kBuildVersion + 1;
    };
    auto die = [] {
        if (game::GameManager* gm = game::GameManager::LiveInstance()) gm->Die();
    };
    auto heartOffer = [] {
        game::AdsMessagePanel::Instance().ShowAds(
            game::ItemType::Heart, 0, [] { GameConfig::SetHeart(GameConfig::Heart() + 1.0f); });
    };

    // Each group shares its clicked buttons: a later start only has the buttons clicked that
    // the earlier ones did not reach.
    const int level1 = game::LevelBuildIndex(1);
    std::vector<std::vector<Start>> groups = {
        {{"start-up", game::kStartUpScene, [] {}, [] {}, true}},  // its splash goes on by itself
        {{"home", game::kHomeScene, SeasonedProfile},
         {"home after a win", game::kHomeScene, SeasonedProfile, afterAWin},
         {"home on a second start", game::kHomeScene, secondStart},
         {"home with a rescued skin", game::kHomeScene, rescuedSkin},
         {"home with an update", game::kHomeScene, SeasonedProfile, newerVersion}},
        {{"level 1", level1, SeasonedProfile},
         {"level 1 after a fall", level1, SeasonedProfile, [] {}, false, die},
         {"level 1 offering a heart", level1, SeasonedProfile, [] {}, false, heartOffer}},
        {{"arena", game::kArenaScene, SeasonedProfile}},
    };
    // The other levels: what their maps add to the HUD of level 1.
    for (int level = 2; level <= game::kMaxLevel; level++)
        if (game::FindLevelMap(level))
            groups[2].push_back(
                {"level " + std::to_string(level), game::LevelBuildIndex(level), SeasonedProfile});

    std::set<std::string> clicked;
    for (const std::vector<Start>& group : groups) {
        std::set<std::string> clickedInGroup;
        for (const Start& start : group)
            Explore(start, clickedInGroup, findings);
        clicked.insert(clickedInGroup.begin(), clickedInGroup.end());
    }
    // The exploration reaches the screens it is meant to (a broken click would reach none).
    for (const char* b : {"PlayButton",
                          "SettingsButton",
                          "CoinAdsButton",
                          "SkipLevelButton",
                          "SettingsCloseButton",
                          "MusicToggle",
                          "DoubleRewardButton",
                          "QuitYesButton",
                          "MoregameFullClose",
                          "LaterButton",
                          "NewSkinPageCloseButton",
                          "PauseButton",
                          "ResumeButton",
                          "HomeButton",
                          "ReplayButton",
                          "MusicButton",
                          "SkipAdsButton",
                          "ReviveAdsButton",
                          "NoReviveButton",
                          "AdsMessageCloseButton",
                          "ArenaHomeButton"})
        EXPECT_TRUE(clicked.count(b)) << b << " was never reached";

    const auto& allowed = AllowList();
    for (const Findings::Silent& s : findings.silent)
        if (!allowed.count(s.button) && !SometimesSilent().count(s.button))
            ADD_FAILURE() << s.where << s.button << " does nothing a player can see or keep";
    for (const auto& [button, reason] : allowed) {
        const auto it = findings.effects.find(button);
        if (it != findings.effects.end() && !it->second.empty())
            ADD_FAILURE() << button << " does something now (" << it->second
                          << "): take it off the allow-list (\"" << reason << "\")";
    }
    std::string report;
    for (const auto& [button, effect] : findings.effects)
        report += button + ": " + (effect.empty() ? "nothing" : effect) + "\n";
    RecordProperty("effects", report);
    // Buttons of screens no click leads to (yet) are named in the test's report.
    std::string unreached;
    for (const std::string& b : findings.built)
        if (!findings.effects.count(b)) unreached += b + " ";
    RecordProperty("unreached", unreached);
}

}  // namespace
