// The soak: every shipped level (each content/levels/level_NNN.tmj, so a level added later is
// soaked too) played headless through the game's scene table by a random player, for minutes of
// simulated time, on a profile kept in a file. The player has reached the level (the levels
// before it are won) and the soak starts at start-up, then goes into the level; whatever comes
// next — a win, a death and the revive offer, a skip, home, the next level, a retry, the arena, a
// quit (a new session then starts on the same profile) — the player goes on, pressing what a
// random player would: the movement, jump, swap, pause and back keys through the keyboard (held
// for random times), the level's view button, and random widgets on screen (the on-screen pads
// held, dragged and let go; buttons and toggles tapped). Now and then a level just loaded is
// played by its recorded solution first, so that wins and what follows them are soaked too.
//
// What must hold, checked as it plays:
//   - every active object of the world (not the UI) has a finite position, inside the level's
//     map canvas (the camera's bounds) grown by kMargin on every side while a level runs, and
//     every body a finite velocity below kMaxSpeed;
//   - the game is not frozen: while a level shows its game page, out of its view mode, and no
//     full-screen ad plays (the pause page, the revive offer, the view mode and every screen
//     outside a level wait for a tap), some
//     character position, the camera, the scene or the page changes at least once in every
//     kFrozenSeconds of input;
//   - the log holds no error line and no warning besides the known ones (KnownWarnings);
// and afterwards the profile, opened again from its file, is consistent (CheckProfile).
//
// Settings (environment):
//   FROSTFIRE_SOAK_MINUTES  simulated minutes per level (default 0.5; e.g. 30 for a long soak)
//   FROSTFIRE_SOAK_SEED     the random player's seed for every level (default 1000 + level);
//                           a failure names the seed and the filter that play it again.
#include <SDL_keycode.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/input/InputScript.h"
#include "engine/input/InputScriptPlayer.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/FollowCamera.h"
#include "engine/scene/World.h"
#include "engine/services/AdNetwork.h"
#include "engine/services/RecordingAnalytics.h"
#include "engine/services/SimulatedAdNetwork.h"
#include "engine/store/PrefStore.h"
#include "engine/store/Prefs.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/OnScreenControl.h"
#include "game/core/GameConfig.h"
#include "game/core/SceneIndex.h"
#include "game/core/SceneMgr.h"
#include "game/home/MainMenuManager.h"
#include "game/home/UIManager.h"
#include "game/level/GameManager.h"
#include "game/level/GamePlayCanvasController.h"
#include "game/level/LevelOverview.h"
#include "game/level/LevelScene.h"
#include "game/level/PressHandler.h"
#include "support/HeadlessSession.h"
#include "support/ShippedLevels.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using game::GameConfig;
using testing_support::HeadlessSession;

constexpr int kFps = 60;
// How far past the map's canvas an object may be (world units): a character falling off the
// floor dies well within it.
constexpr float kMargin = 20.0f;
// The fastest a body may move (world units a second): far above any jump, spring or fall.
constexpr float kMaxSpeed = 500.0f;
// Input with nothing changing for this long on a level's game page is a frozen game.
constexpr double kFrozenSeconds = 20.0;

double SoakMinutes() {
    const char* text = std::getenv("FROSTFIRE_SOAK_MINUTES");
    const double minutes = text ? std::atof(text) : 0.5;
    return minutes > 0.0 ? minutes : 0.5;
}

std::uint64_t SeedFor(int level) {
    if (const char* text = std::getenv("FROSTFIRE_SOAK_SEED"))
        return std::strtoull(text, nullptr, 10);
    return 1000u + static_cast<std::uint64_t>(level);
}

// A level's recorded solution (content/levels/solutions), when it has one that reads.
std::optional<engine::InputScript> Solution(int level) {
    const fs::path file = fs::path(FROSTFIRE_SOURCE_CONTENT_DIR) / "levels" / "solutions" /
                          (fs::path(game::LevelMapName(level)).filename().string() + ".json");
    std::vector<std::string> errors;
    return fs::exists(file) ? engine::InputScript::Load(file, errors) : std::nullopt;
}

// The level whose scene is the active one (0 outside a level).
int LevelOfScene(int index) {
    return index >= game::LevelBuildIndex(1) && index <= game::LevelBuildIndex(game::kMaxLevel)
               ? index - game::LevelBuildIndex(1) + 1
               : 0;
}

// Warnings the soak meets on its way that are the game doing what it should, each with why.
struct KnownWarning {
    const char* fragment;
    const char* reason;
};
const std::vector<KnownWarning>& KnownWarnings() {
    static const std::vector<KnownWarning> list = {
        {"the alphabet has no picture of",
         "the game ships no letter pictures: a letter pickup's tile draws its letter as text"},
        {"PostEvent, event : PauseGame, no listener for this event",
         "the pause page tells the event bus; nothing in a level listens"},
        {"PostEvent, event : ContinueGame, no listener for this event",
         "the resume tells the event bus; nothing in a level listens"},
        {"PostEvent, event : UpdateCoin, no listener for this event",
         "a heart taken by a revive tells the event bus; a level's HUD reads the balance itself"},
        {"PostEvent, event : SetSound, no listener for this event",
         "the effects switch tells the event bus; only a scene with a panned sound listens"},
        {"PostEvent, event : UpdateShopSkin, no listener for this event",
         "a try-on skin's video that ends after its level was left: the ad facade still puts the "
         "skin on in the profile, and no character is there to be dressed"},
        {"PostEvent, event : UpdateData, no listener for this event",
         "the ad facade tells the event bus its data changed; no screen listens to it yet"},
        {"review flow: no store page is set",
         "the desktop game has no store page: its rating button asks for no review"},
        {"no listener found",
         "a component leaving with its scene removes its handlers after the scene change has "
         "emptied the event bus"},
    };
    return list;
}

// The log line as the failure says it, when it is an error or a warning not known.
std::optional<std::string> UnknownLogLine(const engine::LogCapture::Line& line) {
    if (line.level == engine::LogLevel::Info) return std::nullopt;
    if (line.level == engine::LogLevel::Error) return "error in the log: " + line.text;
    for (const KnownWarning& w : KnownWarnings())
        if (line.text.find(w.fragment) != std::string::npos) return std::nullopt;
    return "unknown warning in the log: " + line.text;
}

// A random player: each decision starts one thing (a key held, a widget pressed, a pause), and
// the next comes 50 ms to 1 s later; things held are let go when their time is up.
class RandomPlayer {
public:
    explicit RandomPlayer(std::uint64_t seed) : rng_(seed) {}

    // The input of the next frame (before it runs).
    void Act(HeadlessSession& s) {
        Tick();
        for (auto it = keys_.begin(); it != keys_.end();) {
            if (frame_ >= it->until) {
                s.Key(it->key, false);
                it = keys_.erase(it);
            } else {
                ++it;
            }
        }
        for (Pointer& p : pointers_) {
            if (!p.down) continue;
            if (frame_ >= p.until) {
                s.ui.PointerUp(p.to, p.id);
                p.down = false;
            } else if (frame_ == p.moveAt) {
                s.ui.PointerMove(p.to, p.id);
            }
        }
        if (frame_ < next_) return;
        next_ = frame_ + Between(3, kFps);
        Decide(s);
    }
    // Lets go of everything (the session ends).
    void LetGo(HeadlessSession& s) {
        for (const HeldKey& k : keys_)
            s.Key(k.key, false);
        keys_.clear();
        for (Pointer& p : pointers_)
            if (p.down) s.ui.PointerUp(p.to, p.id);
        for (Pointer& p : pointers_)
            p.down = false;
    }
    // A frame the player gives no input to (a recorded solution plays it).
    void Tick() { frame_++; }
    bool OneIn(int n) { return Between(1, n) == 1; }
    void Note(std::string what) {
        recent_.push_back("frame " + std::to_string(frame_) + ": " + std::move(what));
        if (recent_.size() > 20) recent_.pop_front();
    }
    // The last things done, oldest first.
    std::string Recent() const {
        std::string out;
        for (const std::string& r : recent_)
            out += "\n    " + r;
        return out;
    }

private:
    struct HeldKey {
        SDL_Keycode key;
        std::int64_t until;
    };
    struct Pointer {
        int id;
        bool down = false;
        glm::vec2 to{0, 0};
        std::int64_t moveAt = 0, until = 0;
    };

    std::int64_t Between(std::int64_t lo, std::int64_t hi) {
        return std::uniform_int_distribution<std::int64_t>(lo, hi)(rng_);
    }
    template <class T>
    const T& Pick(const std::vector<T>& from) {
        return from[static_cast<std::size_t>(
            Between(0, static_cast<std::int64_t>(from.size()) - 1))];
    }
    // The on-screen controls: held by a pointer rather than clicked.
    static bool IsControl(const engine::GameObject& o) {
        return o.GetComponent<engine::OnScreenControl>() || o.GetComponent<game::PressHandler>();
    }
    void Hold(HeadlessSession& s, SDL_Keycode key, std::int64_t frames) {
        for (const HeldKey& k : keys_)
            if (k.key == key) return;
        s.Key(key, true);
        keys_.push_back({key, frame_ + frames});
        Note("key " + std::string(SDL_GetKeyName(key)) + " for " + std::to_string(frames) +
             " frames");
    }
    // Presses the widget: a tap for a button, a toggle or a slider, a hold (dragged a little
    // on the way, as a thumb slides) for the on-screen controls.
    void Press(HeadlessSession& s, const engine::GameObject& o) {
        const glm::vec2 at = HeadlessSession::Centre(o);
        if (!IsControl(o)) {
            s.ui.Tap(at, engine::UiPointer::kMouse);
            Note("tap " + o.name());
            return;
        }
        for (Pointer& p : pointers_) {
            if (p.down) continue;
            const std::int64_t frames = Between(1, 90);
            p.down = true;
            p.to = at + glm::vec2(static_cast<float>(Between(-60, 60)),
                                  static_cast<float>(Between(-60, 60)));
            p.moveAt = frame_ + Between(1, frames);
            p.until = frame_ + frames;
            s.ui.PointerDown(at, p.id);
            Note("hold " + o.name() + " for " + std::to_string(frames) + " frames");
            return;
        }
    }

    void Decide(HeadlessSession& s) {
        // Playing: a level's game page; anything else (the pause page, the revive offer, home,
        // the arena) is a screen of buttons.
        auto* nav = s.world.FindObjectOfType<game::UIManager>();
        const bool inLevel =
            game::GameManager::LiveInstance() && nav && nav->currentPage == "GamePage";
        // The weights of: move, jump, swap, pause, back, view, pan down, hold a control, tap
        // anything, wait.
        const std::vector<int> weights = inLevel
                                             ? std::vector<int>{30, 20, 6, 3, 3, 3, 3, 20, 4, 8}
                                             : std::vector<int>{0, 0, 0, 0, 12, 0, 0, 0, 70, 18};
        std::discrete_distribution<int> choose(weights.begin(), weights.end());
        switch (choose(rng_)) {
            case 0:
                Hold(s, Pick(std::vector<SDL_Keycode>{SDLK_LEFT, SDLK_RIGHT, SDLK_a, SDLK_d}),
                     Between(6, 120));
                break;
            case 1:
                Hold(s, Pick(std::vector<SDL_Keycode>{SDLK_w, SDLK_UP, SDLK_SPACE}),
                     Between(2, 40));
                break;
            case 2:
                Hold(s, SDLK_TAB, Between(1, 6));
                break;
            case 3:
                Hold(s, SDLK_p, Between(1, 6));
                break;
            case 4:
                Hold(s, SDLK_ESCAPE, Between(1, 6));
                break;
            case 5:
                if (engine::GameObject* view = s.world.Find("ViewButton");
                    view && s.Reachable(*view))
                    Press(s, *view);
                else
                    Note("no view button to press");
                break;
            case 6:
                Hold(s, Pick(std::vector<SDL_Keycode>{SDLK_s, SDLK_DOWN}), Between(6, 90));
                break;
            case 7: {
                std::vector<engine::GameObject*> widgets = s.Pressable(), controls;
                for (engine::GameObject* o : widgets)
                    if (IsControl(*o)) controls.push_back(o);
                if (!controls.empty())
                    Press(s, *Pick(controls));
                else
                    Note("no control to hold");
                break;
            }
            case 8: {
                const std::vector<engine::GameObject*> widgets = s.Pressable();
                if (!widgets.empty())
                    Press(s, *Pick(widgets));
                else
                    Note("nothing to press");
                break;
            }
            default:
                Note("wait");
                break;
        }
    }

    std::mt19937_64 rng_;
    std::int64_t frame_ = 0, next_ = 0;
    std::vector<HeldKey> keys_;
    std::vector<Pointer> pointers_ = {{engine::UiPointer::kFirstFinger},
                                      {engine::UiPointer::kFirstFinger + 1}};
    std::deque<std::string> recent_;
};

// What the soak saw of the player's progress.
struct Progress {
    std::set<int> started;    // levels whose run went live
    std::set<int> won;        // levels whose run declared the win
    std::set<int> completed;  // levels reported completed (won or skipped)
    int deaths = 0;           // revive offers shown
    int sessions = 1;
    std::set<int> scenes;
};

// Watches the game after every frame; the first fault is kept and ends the soak.
class Watch {
public:
    Watch(Progress& progress, const engine::LogCapture& log) : progress_(progress), log_(log) {}

    std::optional<std::string> fault;
    // The log lines looked at so far.
    std::size_t logRead() const { return logRead_; }

    void After(const HeadlessSession& s) {
        frame_++;
        const int scene = s.world.activeSceneIndex();
        progress_.scenes.insert(scene);
        std::string page;
        if (auto* nav = s.world.FindObjectOfType<game::UIManager>()) page = nav->currentPage;
        game::GameManager* run = game::GameManager::LiveInstance();
        const int level = run ? LevelOfScene(scene) : 0;
        if (level > 0) {
            progress_.started.insert(level);
            if (game::GameManager::LevelWon()) progress_.won.insert(level);
            if (page == "RevivePage" && lastPage_ != "RevivePage") progress_.deaths++;
        }
        lastPage_ = page;

        while (logRead_ < log_.lines().size())
            if (auto line = UnknownLogLine(log_.lines()[logRead_++])) return Fail(*line);

        const float hearts = engine::Prefs::Store().GetFloat(GameConfig::Key::Heart, 1.0f);
        if (!(hearts >= 0.0f) || hearts != std::floor(hearts))
            return Fail("the heart balance is " + std::to_string(hearts));
        const float gold = engine::Prefs::Store().GetFloat(GameConfig::Key::Gold, 0.0f);
        if (!(gold >= 0.0f) || !std::isfinite(gold))
            return Fail("the gold balance is " + std::to_string(gold));

        if (frame_ % 4 == 0) CheckObjects(s, run);

        // Frozen: nothing a player watches moves while the level waits for nothing.
        auto* network = dynamic_cast<engine::SimulatedAdNetwork*>(engine::AdNetwork::Bound());
        auto* overview = s.world.FindObjectOfType<game::LevelOverview>();
        const bool waiting = level == 0 || page != "GamePage" ||
                             (network && network->fullScreenShowing()) ||
                             (overview && overview->on());
        Still now{scene, page, {}, s.loads.size()};
        if (run) {
            for (const engine::GameObject* c : {run->Pfire.get(), run->Pwater.get()})
                if (c) now.at.push_back(c->transform().position());
            if (engine::FollowCamera* cam = run->followCamera())
                now.at.push_back(cam->transform().position());
        }
        if (waiting || !(now == still_))
            stillFrames_ = 0;
        else if (++stillFrames_ >= kFrozenSeconds * kFps)
            return Fail("frozen: nothing moved for " + std::to_string(kFrozenSeconds) +
                        " s on the game page of level " + std::to_string(level));
        still_ = std::move(now);
    }

private:
    struct Still {
        int scene = -1;
        std::string page;
        std::vector<glm::vec2> at;
        std::size_t loads = 0;
        bool operator==(const Still&) const = default;
    };

    void Fail(std::string what) {
        if (!fault) fault = "frame " + std::to_string(frame_) + ": " + std::move(what);
    }
    static std::string Where(glm::vec2 p) {
        return "(" + std::to_string(p.x) + ", " + std::to_string(p.y) + ")";
    }

    void CheckObjects(const HeadlessSession& s, game::GameManager* run) {
        engine::FollowCamera* cam = run ? run->followCamera() : nullptr;
        const bool bounded = cam && cam->useBoundaries;
        for (const auto& o : s.world.objects()) {
            if (!o->activeInHierarchy() || o->destroyPending() ||
                o->GetComponentInParent<engine::Canvas>())
                continue;
            const glm::vec2 p = o->transform().position();
            if (!std::isfinite(p.x) || !std::isfinite(p.y))
                return Fail(o->name() + " is at " + Where(p));
            if (bounded && (p.x < cam->minX - kMargin || p.x > cam->maxX + kMargin ||
                            p.y < cam->minY - kMargin || p.y > cam->maxY + kMargin))
                return Fail(o->name() + " is at " + Where(p) + ", outside the level " +
                            Where({cam->minX, cam->minY}) + " - " + Where({cam->maxX, cam->maxY}) +
                            " grown by " + std::to_string(kMargin));
            if (auto* body = o->GetComponent<engine::Rigidbody2D>()) {
                const glm::vec2 v = body->velocity();
                if (!std::isfinite(v.x) || !std::isfinite(v.y) || std::hypot(v.x, v.y) > kMaxSpeed)
                    return Fail(o->name() + " moves at " + Where(v) + " units/s");
            }
        }
    }

    Progress& progress_;
    const engine::LogCapture& log_;
    std::size_t logRead_ = 0;
    std::int64_t frame_ = 0;
    std::string lastPage_;
    Still still_;
    std::int64_t stillFrames_ = 0;
};

// The levels the analytics reports say were completed ("Lv_Com" + level: a win, a skip).
std::set<int> ReportedCompleted(const engine::RecordingAnalytics& analytics) {
    std::set<int> out;
    const std::regex completed("analytics Lv_Com([0-9]+)");
    for (const std::string& line : analytics.Described()) {
        std::smatch m;
        if (std::regex_match(line, m, completed)) out.insert(std::stoi(m[1].str()));
    }
    return out;
}

// The profile as the game leaves it: every number finite and none negative, the balances whole
// where they count things, and the level marks coherent with each other and with what was played:
// LevelUnlocked is the highest level completed (the start's mark, or a win or skip of the soak),
// LastestLevel the highest level started, never past the one after the unlocked mark; the level
// to play (CurrentLevel) is between 1 and the one after the unlocked mark, and at home exactly
// that one; the word and its letters name a word of the list.
void CheckProfile(const engine::PrefStore& store, int reachedLevel, const Progress& progress,
                  bool endedAtHome) {
    for (const engine::PrefStore::Entry& e : store.Entries()) {
        if (const float* f = std::get_if<float>(&e.value)) {
            EXPECT_TRUE(std::isfinite(*f) && *f >= 0.0f) << e.key << " = " << *f;
        }
        if (const std::int32_t* i = std::get_if<std::int32_t>(&e.value)) {
            EXPECT_GE(*i, 0) << e.key;
        }
    }
    const float hearts = store.GetFloat(GameConfig::Key::Heart, 1.0f);
    EXPECT_EQ(hearts, std::floor(hearts)) << "hearts are whole";
    const int unlocked = store.GetInt(GameConfig::Key::LevelUnlocked, 0);
    const int latest = store.GetInt(GameConfig::Key::LastestLevel, 0);
    const int current = store.GetInt(GameConfig::Key::CurrentLevel, 1);
    int highestCompleted = reachedLevel - 1;
    if (!progress.completed.empty())
        highestCompleted = std::max(highestCompleted, *progress.completed.rbegin());
    EXPECT_EQ(unlocked, highestCompleted) << "LevelUnlocked: the highest level completed";
    int highestStarted = reachedLevel - 1;
    if (!progress.started.empty())
        highestStarted = std::max(highestStarted, *progress.started.rbegin());
    EXPECT_EQ(latest, highestStarted) << "LastestLevel: the highest level started";
    EXPECT_LE(latest, unlocked + 1);
    EXPECT_GE(current, 1);
    EXPECT_LE(current, unlocked + 1) << "CurrentLevel";
    if (endedAtHome) {
        EXPECT_EQ(current, unlocked + 1) << "home offers the next level";
    }
    for (int level : progress.won)
        EXPECT_TRUE(progress.completed.count(level)) << "level " << level << " won, not reported";
    // The word being collected: one of the list, or just past it once every word is complete;
    // its letters collected so far are letters of that word, each at its place.
    const int word = store.GetInt(GameConfig::Key::CurrentIDWordIngame, 0);
    EXPECT_LE(word, static_cast<int>(GameConfig::ListWordInGame.size()));
    const std::string_view text = word < static_cast<int>(GameConfig::ListWordInGame.size())
                                      ? GameConfig::ListWordInGame[static_cast<std::size_t>(word)]
                                      : std::string_view();
    for (const game::LetterInGameInfo& l :
         GameConfig::ParseLetters(store.GetString(GameConfig::Key::CurrentLetterIngameCollected)))
        EXPECT_TRUE(l.position < static_cast<int>(text.size()) &&
                    text[static_cast<std::size_t>(l.position)] == l.letter)
            << "letter " << l.letter << " at " << l.position << " of word " << word;
}

class SoakTest : public testing::TestWithParam<int> {};

TEST_P(SoakTest, ARandomPlayerNeverBreaksTheGame) {
    const int level = GetParam();
    const std::uint64_t seed = SeedFor(level);
    SCOPED_TRACE("level " + std::to_string(level) + ", seed " + std::to_string(seed) +
                 ": FROSTFIRE_SOAK_SEED=" + std::to_string(seed) +
                 " frostfire_tests --gtest_filter='*SoakTest*/Level" + std::to_string(level) +
                 "' plays it again");
    engine::LogCapture log;
    testing_support::TempDir data;
    const fs::path profileFile = data / "profile.db";
    std::unique_ptr<engine::PrefStore> store = engine::PrefStore::Open(profileFile);
    engine::RecordingAnalytics analytics;
    Progress progress;
    RandomPlayer player(seed);
    Watch watch(progress, log);

    auto session = std::make_unique<HeadlessSession>(*store, analytics, data.path(), seed);
    // The player has won the levels before this one.
    GameConfig::SetLevelUnlocked(level - 1);
    GameConfig::SetLastestLevel(level - 1);
    GameConfig::SetCurrentLevel(level);
    auto startUp = [&] {
        ASSERT_TRUE(session->world.LoadSceneNow(game::kStartUpScene));
        for (int i = 0; i < 15 * kFps && session->world.activeSceneIndex() == game::kStartUpScene;
             i++)
            session->Frame();
    };
    startUp();
    ASSERT_NE(session->world.activeSceneIndex(), game::kStartUpScene) << "the start-up ends";
    if (session->world.activeSceneIndex() != game::LevelBuildIndex(level)) {
        ASSERT_TRUE(session->world.LoadSceneNow(game::LevelBuildIndex(level)));
    }

    const auto frames = static_cast<std::int64_t>(SoakMinutes() * 60.0 * kFps);
    std::unique_ptr<engine::InputScriptPlayer> solution;
    std::size_t loadsSeen = 0;
    for (std::int64_t f = 0; f < frames && !watch.fault && !HasFailure(); f++) {
        // A level just loaded is now and then played well: by its recorded solution, then on
        // at random from wherever that leads.
        if (session->loads.size() != loadsSeen) {
            loadsSeen = session->loads.size();
            solution.reset();
            const int started = LevelOfScene(session->loads.back());
            std::optional<engine::InputScript> script;
            if (started > 0 && player.OneIn(3)) script = Solution(started);
            if (script) {
                player.LetGo(*session);
                player.Note("plays the recorded solution of level " + std::to_string(started));
                solution = std::make_unique<engine::InputScriptPlayer>(
                    session->world, std::move(*script), &session->ui);
            }
        }
        if (solution && !solution->finished()) {
            session->AwaitWorkers();
            solution->Step();
            player.Tick();
        } else {
            solution.reset();
            player.Act(*session);
            session->Frame();
        }
        watch.After(*session);
        if (HeadlessSession::QuitRequested()) {
            // The player quit: the game starts again on the profile it saved, which must be
            // consistent already.
            player.LetGo(*session);
            solution.reset();
            session.reset();
            store.reset();
            store = engine::PrefStore::Open(profileFile);
            progress.completed = ReportedCompleted(analytics);
            CheckProfile(*store, level, progress, false);
            session = std::make_unique<HeadlessSession>(*store, analytics, data.path(), seed + f);
            progress.sessions++;
            loadsSeen = 0;
            startUp();
        }
    }
    // The game settles before the profile is read: a level on its way out (a win or a skip the
    // time ran out on: its victory takes 3 s, then maybe an interstitial) goes on to its next
    // scene, an ad on screen closes, and that scene takes in the outcome (the home pays and
    // reports the win a moment after it shows). A popup the home opened as it took in the level
    // (a new skin, the lottery) holds the rest of that until it closes: the player closes it
    // with the back key.
    player.LetGo(*session);
    solution.reset();
    auto entryPopupUp = [&] {
        auto* menu = session->world.FindObjectOfType<game::MainMenuManager>();
        auto* nav = session->world.FindObjectOfType<game::UIManager>();
        return menu && nav && !menu->openedPopup().empty() &&
               nav->currentPage == menu->openedPopup();
    };
    // The home has not taken in the level yet: its entry decision waits (0.2 s), or the
    // popup it opened is up.
    auto homeEntering = [&] {
        auto* menu = session->world.FindObjectOfType<game::MainMenuManager>();
        return (menu && !menu->entered()) || entryPopupUp();
    };
    auto busy = [&] {
        auto* network = dynamic_cast<engine::SimulatedAdNetwork*>(engine::AdNetwork::Bound());
        const auto* hud = game::GamePlayCanvasController::LiveInstance();
        // A level won in the last moments (also while the game settles: characters left
        // standing in their doors) is on its way out through its victory.
        return (hud && hud->Leaving()) || game::GameManager::LevelWon() ||
               game::SceneMgr::isLoading || session->world.sceneLoadPending() ||
               (network && network->fullScreenShowing()) || homeEntering();
    };
    // Settled: 3 s in a row with nothing on its way (the characters left standing in their
    // doors may still win meanwhile, and that win then goes its way home too).
    for (int i = 0, quiet = 0; i < 20 * kFps && quiet < 3 * kFps && !watch.fault; i++) {
        const bool closing = entryPopupUp() && i % 2 == 0;
        if (closing) session->Key(SDLK_ESCAPE, true);
        session->Frame();
        if (closing) session->Key(SDLK_ESCAPE, false);
        watch.After(*session);
        quiet = busy() ? 0 : quiet + 1;
    }
    EXPECT_FALSE(watch.fault.has_value())
        << *watch.fault << "\n  the player's last steps:" << player.Recent();

    // At home on its home page (not, say, on the ready page of a level chosen on the map,
    // where the level to play is the one chosen).
    const auto* pages = session->world.FindObjectOfType<game::UIManager>();
    const bool endedAtHome = session->world.activeSceneIndex() == game::kHomeScene && pages &&
                             pages->currentPage == game::MainMenuManager::kHomePage;
    session.reset();
    store.reset();

    // What the game's end wrote.
    for (std::size_t i = watch.logRead(); i < log.lines().size(); i++)
        EXPECT_FALSE(UnknownLogLine(log.lines()[i])) << *UnknownLogLine(log.lines()[i]);

    progress.completed = ReportedCompleted(analytics);
    std::unique_ptr<engine::PrefStore> reopened = engine::PrefStore::Open(profileFile);
    CheckProfile(*reopened, level, progress, endedAtHome);

    std::string scenes;
    for (int s : progress.scenes)
        scenes += std::to_string(s) + " ";
    RecordProperty("summary", "won " + std::to_string(progress.won.size()) + ", deaths " +
                                  std::to_string(progress.deaths) + ", sessions " +
                                  std::to_string(progress.sessions) + ", scenes " + scenes);
    if (std::getenv("FROSTFIRE_SOAK_MINUTES"))
        std::printf(
            "level %d: won %zu, completed %zu, started %zu, revive offers %d, sessions %d, "
            "scenes %s\n",
            level, progress.won.size(), progress.completed.size(), progress.started.size(),
            progress.deaths, progress.sessions, scenes.c_str());
}

INSTANTIATE_TEST_SUITE_P(ShippedLevels, SoakTest,
                         testing::ValuesIn(testing_support::ShippedLevelNumbers()),
                         [](const testing::TestParamInfo<int>& info) {
                             return "Level" + std::to_string(info.param);
                         });

}  // namespace
