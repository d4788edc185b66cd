#pragma once
// The level run: one play-through of one level scene (a per-level singleton).
//
// Start (before the other managers of the level use it; it is built first and does its setup
// in Awake): clears the home scene's record of the run before (MainMenuManager::isHome, isWin,
// collectedWinGold: nothing is won or collected yet), prepares the word letters, counts the level
// as started once ("Lv_Start" + level), finds both characters by tag ("Player", "PlayerIce"),
// points the main camera's FollowCamera at the controlled one, hides the HUD key icons, binds the
// characters' level seams (CharacterController) to this run. Start: NewSkinID = 0, places the word
// letters in the level's letter pickups, asks the HUD for the level number and the letter slots.
// When the run goes (the level scene is unloaded, or its world ends) it clears every static the
// level left behind (LevelState::Reset), but not MainMenuManager's, which tell the home scene how
// it ended.
//
// CheckWin(newSkinID) runs on every physics step of the fire door (0) and of the cage (its
// skin): with both door flags (OpenDoor::openFire, openDoorIce::openIce) or the shared door's
// openDoorVa::openVa the win is declared; a new, unowned skin is stored in NewSkinID and the
// cage opens. The victory starts once (isCalWin): the characters stop, walk into their doors
// and cheer, the "win" counter rises (the HUD's WinCard shows the result card meanwhile);
// kDelayedVictoryWait (3.5 s) of real time later the level is unlocked (also for the map
// screens, with the run's stars: game::RecordWonLevel, StarsForDeaths of deaths()), an
// interstitial may run, and the run goes home (word letters saved, MainMenuManager::isWin, the
// run's coins in collectedWinGold, also after a paid skip) or,
// for levels up to the remote MergeLevelMax, straight into the next level (coins paid; a
// replay chosen from the level list, isChooseLevelSelected, stays one only when that next
// level was finished before).
//
// Every victory wait is real time, so a frozen level still ends; Victory() (the paid skip)
// runs only the delayed steps; the scene change happens once per run, whoever asks.
//
// Die() freezes the level (time scale 0) and opens the HUD's revive offer, unless the victory
// has started (the won level then goes on to its end); Revive() revives whichever character is
// dead.
#include <functional>
#include <glm/vec2.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/Color.h"
#include "engine/scene/Object.h"
#include "game/core/LetterInGameInfo.h"
#include "game/core/Singleton.h"

namespace engine {
class GameObject;
class FollowCamera;
class Graphic;
}  // namespace engine

namespace game {

class GameManager : public Singleton<GameManager> {
public:
    // --- scene values ---
    bool fire = true;             // the fire character is the controlled one
    bool justChangetime = false;  // see ResetSmoothTime
    int levelTheme = 0;           // LevelTheme (Theme1 = 0 .. Theme4 = 3)
    // The on-screen move buttons, tinted after the controlled character (Swap).
    std::vector<engine::Ref<engine::Graphic>> moveButtons;
    engine::Color fireColorMove = engine::Color::Hex("#ff8a4c");
    engine::Color iceColorMove = engine::Color::Hex("#5cc8ff");

    // --- run state ---
    bool win = false;       // the doors declared the win
    bool isCalWin = false;  // the victory has been started (it runs once)
    int levelIndex = 0;     // build index of the level scene (level + 1)
    int coinCollectOfLevel = 0;
    engine::Ref<engine::GameObject> Pfire, Pwater, keyFire, keyIce;
    std::vector<LetterInGameInfo> letterWordInGame, letterCurrentCollected,
        letterCurrentNotCollected;

    // Follow smoothness set by Swap and by ResetSmoothTime.
    static constexpr float kSwapSmoothTime = 0.25f;
    static constexpr float kResetSmoothTime = 0.2f;
    // Victory timings (real time).
    static constexpr float kNewSkinWait = 0.5f;
    static constexpr float kHideSangWait = 2.0f;
    static constexpr float kDelayedVictoryWait = 3.5f;  // after the result card's way on

    void CheckWin(int newSkinID);
    // Hands control to the other character; refused while the HUD's on-screen controls are
    // hidden (a death until the revive, the win).
    void Swap();
    void Revive();
    void Die();
    void Victory();
    void CollectCoin(int value);
    void FindKey(bool isFire);
    void CollectLetterInGame(const LetterInGameInfo& info);
    bool IsWordComplete() const;
    void ResetSmoothTime();
    void CheckWordVictory();

    // The live manager of the running level; nullptr when no level runs (never creates one).
    static GameManager* LiveInstance();
    // Whether a level run is live and has declared its win.
    static bool LevelWon();

    // Whether the win of the current level ends at home (the level is above the remote
    // MergeLevelMax) rather than going straight into the next level.
    static bool GoesHomeAfterWin();
    // The interstitial rule after a win of `level`: level >= LevelShowInter and level not in
    // the skinRescueDefaults list.
    static bool ShowsInterstitialAfter(int level);

    // Set up at once rather than in Awake (tests that build a world by hand and want the run
    // prepared before adding more objects). Runs once; Awake does the same otherwise.
    void Setup();
    // The level's word letters: prepared from the profile (ListWordInGame,
    // CurrentIDWordIngame, CurrentLetterIngameCollected).
    void PrepareWordLetters();
    // Shows the next missing letters in the level's letter pickups (or hides them all).
    void PlaceWordLetters();

    engine::FollowCamera* followCamera() const;
    // How many times the victory steps started (0 or 1 in a run).
    int victoryStarts() const { return victoryStarts_; }
    // Deaths in this run so far (each one the revive offer opened for).
    int deaths() const { return deaths_; }

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void BindLevelSeams();
    void PointCamera(bool atFire);
    void SetArrow(engine::GameObject* character, bool on);
    void StartDelayedVictory();
    void StartPlayerVictory();
    engine::Routine PlayerVictory();
    engine::Routine DelayedVictory();
    void EndAtHome();
    void EndIntoNextLevel();

    void PlaceLetters(bool show);

    bool setUp_ = false;
    bool ended_ = false;
    int victoryStarts_ = 0;
    bool delayedStarted_ = false;
    int deaths_ = 0;
    bool awaitingRevive_ = false;
    engine::Ref<engine::FollowCamera> camera_;
};

}  // namespace game
