/*
 * Runs one level from its start to the next scene. Setup prepares the run, characters and camera
 * and binds the static hooks through which characters reach the level; Start finishes what needs
 * the HUD. During play Swap passes control between the two characters, and Die and Revive handle a
 * loss. CheckWin starts PlayerVictory for the animations beside DelayedVictory for saving, the ad
 * and the scene change, while Victory starts only the second. The flags isCalWin, delayedStarted_
 * and ended_ keep a repeated call from ending the level twice.
 */
#include "game/level/GameManager.h"

#include <algorithm>
#include <string>

#include "engine/base/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/render/FollowCamera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/store/PrefStore.h"
#include "engine/store/Prefs.h"
#include "engine/time/Time.h"
#include "engine/ui/Graphic.h"
#include "game/audio/AudioManager.h"
#include "game/characters/CharacterController.h"
#include "game/characters/LetterIngameController.h"
#include "game/core/API.h"
#include "game/core/AnalyticsEvent.h"
#include "game/core/AnalyticsService.h"
#include "game/core/AttributionToken.h"
#include "game/core/EventDispatcher.h"
#include "game/core/EventID.h"
#include "game/core/GameConfig.h"
#include "game/core/RewardPayment.h"
#include "game/core/SceneMgr.h"
#include "game/elements/Cage.h"
#include "game/elements/ElementUse.h"
#include "game/elements/OpenDoor.h"
#include "game/elements/openDoorIce.h"
#include "game/elements/openDoorVa.h"
#include "game/home/MainMenuManager.h"
#include "game/level/GamePlayCanvasController.h"
#include "game/level/LevelState.h"
#include "game/level/PoolingManager.h"
#include "game/level/changeImage.h"
#include "game/progression/LevelResults.h"

namespace game {
namespace {

// Null both for a dead reference and for an object without a controller, so callers need one
// check.
CharacterController* Character(const engine::Ref<engine::GameObject>& object) {
    engine::GameObject* o = object.get();
    return o ? CharacterController::Of(*o) : nullptr;
}

void SetActive(const engine::Ref<engine::GameObject>& object, bool on) {
    if (engine::GameObject* o = object.get()) o->SetActive(on);
}

// The remote records when the facade lives, else their compiled-in defaults (never makes a
// facade: a level without one plays on the defaults).
float LevelShowInter() {
    return API::HasLiveInstance() ? API::Instance().gameRemote.LevelShowInter
                                  : GameRemote{}.LevelShowInter;
}

int MergeLevelMax() {
    return API::HasLiveInstance() ? API::Instance().levelRemote.MergeLevelMax
                                  : LevelRemote{}.MergeLevelMax;
}

}  // namespace

// Reaches Instance() only when a manager is live or found in the scene. Otherwise it returns null,
// which the static hooks rely on when they are called outside a level.
GameManager* GameManager::LiveInstance() {
    if (HasLiveInstance()) return &Instance();
    engine::World* world = engine::World::CurrentOrNull();
    if (!world || !world->FindObjectOfType<GameManager>()) return nullptr;
    return &Instance();
}

bool GameManager::LevelWon() {
    const GameManager* gm = LiveInstance();
    return gm && gm->win;
}

bool GameManager::ShowsInterstitialAfter(int level) {
    // With LevelShowInter 3, level 2 is refused here and level 3 goes on to the check against the
    // skipped levels.
    if (static_cast<double>(level) < static_cast<double>(LevelShowInter())) return false;
    const auto& skipped = GameConfig::skinRescueDefaults;
    return std::find(skipped.begin(), skipped.end(), level) == skipped.end();
}

engine::FollowCamera* GameManager::followCamera() const {
    return camera_.get();
}

// --- start -----------------------------------------------------------------------------------

void GameManager::Awake() {
    Setup();
}

void GameManager::Setup() {
    // Only the first call acts: a second one would throw away letters collected so far and set a
    // frozen game running.
    if (setUp_) return;
    setUp_ = true;

    // A level is under way: nothing is won or collected yet, whatever the run before left, and
    // its time runs (the scene before may have left it frozen: a death or an ad just as it went).
    engine::Time::SetTimeScale(1.0f);
    MainMenuManager::isHome = MainMenuManager::isWin = false;
    MainMenuManager::collectedWinGold = 0;
    ElementUse::Clear();
    PrepareWordLetters();

    const int current = GameConfig::CurrentLevel();
    // The record only rises, so a level's start is reported once: with LastestLevel 7, replaying
    // level 7 reports nothing and reaching level 8 does.
    if (GameConfig::LastestLevel() < current) {
        GameConfig::SetLastestLevel(current);
        AnalyticsService::LogEvent(AnalyticsEvent::LevelStart(current));
    }

    Pfire = world().FindWithTag("Player");
    Pwater = world().FindWithTag("PlayerIce");

    if (engine::GameObject* cam = world().Find("Main Camera"))
        camera_ = cam->GetComponent<engine::FollowCamera>();
    // Catches a camera that has another name, or a "Main Camera" that lacks the component.
    if (!camera_) camera_ = world().FindObjectOfType<engine::FollowCamera>();
    if (!camera_) engine::Log::Warning("GameManager: the level has no follow camera");
    PointCamera(fire);
    SetArrow(Pfire.get(), fire);
    SetArrow(Pwater.get(), !fire);

    levelIndex = world().activeSceneIndex();
    SetActive(keyFire, false);
    SetActive(keyIce, false);

    BindLevelSeams();
}

void GameManager::Start() {
    // A skin number left from an earlier win would make PlayerVictory wait for a cage and keep the
    // characters in place.
    GameConfig::SetNewSkinID(0);
    isCalWin = false;
    // A second try for characters that did not exist yet when Setup ran.
    if (!Pfire) Pfire = world().FindWithTag("Player");
    if (!Pwater) Pwater = world().FindWithTag("PlayerIce");
    // The HUD is built after the manager: its key icons are hidden now.
    SetActive(keyFire, false);
    SetActive(keyIce, false);

    GamePlayCanvasController* hud = GamePlayCanvasController::LiveInstance();
    if (hud) hud->SetLevelText();
    PlaceWordLetters();
    if (hud) hud->SpawnLetterSlot(letterWordInGame);
}

void GameManager::OnDestroy() {
    LevelState::Reset();
}

// The hooks are static and stay bound when this level is gone, so none captures this manager; each
// looks up the live object when it is called. A new hook must do the same.
void GameManager::BindLevelSeams() {
    CharacterController::isFireControlled = [] {
        GameManager* gm = LiveInstance();
        // With no level running, the fire character counts as the controlled one.
        return gm ? gm->fire : true;
    };
    CharacterController::resetCameraSmooth = [] {
        if (GameManager* gm = LiveInstance()) gm->ResetSmoothTime();
    };
    CharacterController::releaseControls = [] {
        if (GamePlayCanvasController* hud = GamePlayCanvasController::LiveInstance())
            hud->ResetControl();
        else
            engine::Input::ReleaseAll();
    };
    CharacterController::levelDie = [] {
        if (GameManager* gm = LiveInstance()) {
            gm->Die();
        } else {
            // Freezes the game as Die does, so that a death stops play even with no manager.
            engine::Time::SetTimeScale(0.0f);
            engine::Log::Error("GameManager: no level run, no revive offer can open");
        }
    };
    CharacterController::takeEffect = [](EffectKind kind, glm::vec2 at) -> engine::GameObject* {
        PoolingManager* pool = PoolingManager::LiveInstance();
        if (!pool) return nullptr;
        engine::GameObject* fx = pool->GetVFX(kind);
        if (fx) fx->transform().SetPosition(at);
        return fx;
    };
    CharacterController::returnEffect = [](engine::GameObject& fx, float seconds) {
        if (PoolingManager* pool = PoolingManager::LiveInstance())
            pool->DisableObjectWithTime(fx, seconds);
    };
    CharacterController::doorVictoryX = [](bool isFire) -> std::optional<float> {
        if (isFire) {
            if (OpenDoor::Instance) return OpenDoor::Instance->GetVictoryPos().x;
        } else if (openDoorIce::Instance) {
            return openDoorIce::Instance->GetVictoryPos().x;
        }
        // No value when the door asked for is not in the level; the caller has to handle that.
        return std::nullopt;
    };
}

// The target list is emptied first, so that the camera follows one character and not both. If that
// character is missing, the list stays empty.
void GameManager::PointCamera(bool atFire) {
    engine::FollowCamera* cam = camera_.get();
    if (!cam) return;
    cam->targets.clear();
    if (engine::GameObject* target = (atFire ? Pfire : Pwater).get()) cam->AddTarget(*target);
}

void GameManager::SetArrow(engine::GameObject* character, bool on) {
    if (!character) return;
    if (CharacterController* c = CharacterController::Of(*character)) SetActive(c->arrow, on);
}

// --- control -----------------------------------------------------------------------------------

void GameManager::Swap() {
    // Refused while the HUD hides its on-screen controls (a death until the revive, the win),
    // as their swap button cannot be pressed then: the Swap key and the gamepad go the same way.
    if (GamePlayCanvasController* hud = GamePlayCanvasController::LiveInstance())
        if (engine::GameObject* controls = hud->controlUIGameplayObject.get();
            controls && !controls->activeInHierarchy())
            return;
    AudioManager::Instance().Shot("PlayerSwap");
    if (engine::FollowCamera* cam = camera_.get()) {
        cam->horizontalSmoothness = kSwapSmoothTime;
        cam->verticalSmoothness = kSwapSmoothTime;
    }
    // Flipped before the lookups, so that everything below reads the new state: going from fire to
    // ice, now is Pwater's controller and before is Pfire's.
    fire = !fire;

    CharacterController* fireChar = Character(Pfire);
    CharacterController* iceChar = Character(Pwater);
    CharacterController* now = fire ? fireChar : iceChar;
    CharacterController* before = fire ? iceChar : fireChar;
    if (before) {
        SetActive(before->arrow, false);
        before->SetWithChangePlayer();
        // The old character's magnet goes off before the new one's is checked further down.
        before->SetMagnet(false);
    }
    for (const auto& button : moveButtons)
        if (engine::Graphic* g = button.get()) g->color = fire ? fireColorMove : iceColorMove;
    if (now) {
        SetActive(now->arrow, true);
        now->CheckMagnet();
    }

    engine::GameObject* controlled = (fire ? Pfire : Pwater).get();
    if (PoolingManager* pool = PoolingManager::LiveInstance()) {
        const EffectKind kind =
            fire ? EffectKind::ChangeCharacterVFXRed : EffectKind::ChangeCharacterVFXBlue;
        if (engine::GameObject* fx = pool->GetVFX(kind)) {
            // Raised by 0.5 to the character's middle, where the effects are made to sit. Without
            // a character the effect stays where the pool left it.
            if (controlled)
                fx->transform().SetPosition(controlled->transform().position() +
                                            glm::vec2{0.0f, 0.5f});
            pool->DisableObjectWithTime(*fx, 1.0);
        }
    }
    PointCamera(fire);
    // Asks for the instance only when one is live or in the scene, as a level may have no such
    // image.
    if (changeImage::HasLiveInstance() || world().FindObjectOfType<changeImage>())
        changeImage::Instance().UpdateImage();
}

void GameManager::ResetSmoothTime() {
    // Works once per setting of the flag, so repeated calls from the characters leave the camera
    // alone.
    if (!justChangetime) return;
    justChangetime = false;
    if (engine::FollowCamera* cam = camera_.get()) {
        cam->horizontalSmoothness = kResetSmoothTime;
        cam->verticalSmoothness = kResetSmoothTime;
    }
}

// Coins stay with the run until it ends: EndIntoNextLevel adds them to the gold, and EndAtHome
// passes them to the home screen.
void GameManager::CollectCoin(int value) {
    coinCollectOfLevel += value;
}

void GameManager::FindKey(bool isFire) {
    SetActive(isFire ? keyFire : keyIce, true);
}

void GameManager::Revive() {
    // Cleared so that the next call of Die counts as a new death.
    awaitingRevive_ = false;
    if (CharacterController* c = Character(Pfire); c && c->isDead) c->Revive();
    if (CharacterController* c = Character(Pwater); c && c->isDead) c->Revive();
}

void GameManager::Die() {
    // Won or skipped, the level goes on to its end by itself (the delayed victory runs on real
    // time): a death on the way in (a hazard still moving) neither freezes it nor offers a
    // revive whose No would drop the win, or whose video would end with no level to revive.
    if (isCalWin || delayedStarted_) return;
    if (!awaitingRevive_) deaths_++;  // both characters lost at once count as one death
    awaitingRevive_ = true;
    engine::Time::SetTimeScale(0.0f);
    if (GamePlayCanvasController* hud = GamePlayCanvasController::LiveInstance())
        hud->ShowRevivePanel();
    else
        engine::Log::Error("GameManager: the level has no HUD, no revive offer can open");
}

// --- the win -----------------------------------------------------------------------------------

void GameManager::CheckWin(int newSkinID) {
    // Either both the fire and the ice door are open, or the single openVa door is. Failing that,
    // only a win already set lets the call go on.
    if ((OpenDoor::openFire && openDoorIce::openIce) || openDoorVa::openVa) {
        // Zero means no skin. One that is already unlocked is passed over too, so the win then
        // plays without the cage.
        if (newSkinID != 0 && !GameConfig::IsUnlockedSkin(newSkinID)) {
            GameConfig::SetNewSkinID(newSkinID);
            if (Cage::HasLiveInstance() || world().FindObjectOfType<Cage>())
                Cage::Instance().SetCageOpenAnimation();
            else
                engine::Log::Warning("GameManager: a new skin was freed but the level has no cage");
        }
        win = true;
    } else if (!win) {
        return;
    }
    // Later calls, for instance from a second door, stop here, so the animations and the Victory
    // event come once.
    if (isCalWin) return;
    isCalWin = true;
    StartPlayerVictory();
    StartDelayedVictory();
    EventDispatcher::PostEvent(this, EventID::Victory);
}

// Ends the level without the characters' victory. If win is not set, DelayedVictory records the
// level with 0 stars.
void GameManager::Victory() {
    StartDelayedVictory();
}

void GameManager::StartPlayerVictory() {
    victoryStarts_++;
    StartRoutine(PlayerVictory());
}

void GameManager::StartDelayedVictory() {
    if (delayedStarted_) return;  // one scene change per run, whoever asks twice
    delayedStarted_ = true;
    StartRoutine(DelayedVictory());
}

engine::Routine GameManager::PlayerVictory() {
    // Only a win that frees a skin waits, which leaves time for the cage to open before the
    // characters act.
    if (GameConfig::NewSkinID() != 0) co_await engine::Wait::RealSeconds(kNewSkinWait);
    CharacterController* fireChar = Character(Pfire);
    CharacterController* iceChar = Character(Pwater);
    if (fireChar) fireChar->OpenDoorrr();
    if (iceChar) iceChar->OpenDoorrr();

    if (engine::Prefs::Bound()) {
        engine::PrefStore& store = engine::Prefs::Store();
        store.SetInt(GameConfig::OtherKey::Win, store.GetInt(GameConfig::OtherKey::Win, 0) + 1);
    }
    MainMenuManager::collectedWinGold = coinCollectOfLevel;

    // levelIndex is the scene's build index, one above the level number: level 119 has index 120
    // and walks to the door, level 120 has index 121 and celebrates where it stands.
    const bool inPlace = levelIndex > 120 || GameConfig::NewSkinID() != 0;
    for (CharacterController* c : {fireChar, iceChar}) {
        if (!c) continue;
        if (inPlace)
            c->SetWinAnimation();
        else
            c->DelayMoveCenterDoor();
    }

    co_await engine::Wait::RealSeconds(kHideSangWait);
    // Looked up again, because the characters may have been destroyed during the wait and the
    // pointers from before it would dangle.
    for (CharacterController* c : {Character(Pfire), Character(Pwater)})
        if (c) SetActive(c->sang, false);
}

engine::Routine GameManager::DelayedVictory() {
    co_await engine::Wait::RealSeconds(kDelayedVictoryWait);
    const int current = GameConfig::CurrentLevel();
    // Only raises the mark: replaying level 3 with 10 levels unlocked leaves it at 10.
    if (GameConfig::LevelUnlocked() < current) GameConfig::SetLevelUnlocked(current);
    RecordWonLevel(current, win ? StarsForDeaths(deaths_) : 0);
    const bool inter = ShowsInterstitialAfter(current);
    // Settled before the ad and captured below, so a remote record that changes while the ad is
    // open cannot alter the ending.
    const bool home = GoesHomeAfterWin();
    if (!home) {
        if (current == 1) AnalyticsService::TrackAttributionEvent(AttributionToken::lv1_completed);
        AnalyticsService::LogEvent(AnalyticsEvent::LevelComplete(current));
    }
    // May run long after this routine, when the ad closes, so it holds a Ref. The ended_ flag lets
    // only the first call through, even if the ad reports twice.
    auto ending = [self = engine::Ref<GameManager>(this), home] {
        GameManager* gm = self.get();
        if (!gm) return;  // the level was left meanwhile
        if (gm->ended_) return;
        gm->ended_ = true;
        if (home)
            gm->EndAtHome();
        else
            gm->EndIntoNextLevel();
    };
    if (inter && API::HasLiveInstance()) {
        API::Instance().ShowFull([ending](bool) { ending(); });
    } else {
        if (inter) engine::Log::Warning("GameManager: no ad facade, the interstitial is skipped");
        ending();
    }
}

bool GameManager::GoesHomeAfterWin() {
    // With MergeLevelMax 10, winning level 10 leads on to level 11 and winning level 11 leads
    // home.
    return GameConfig::CurrentLevel() > MergeLevelMax();
}

void GameManager::EndAtHome() {
    // Letters picked up in the run are held in memory until this call writes them to the profile.
    CheckWordVictory();
    // The coins of this run, also after a paid skip (which has no player victory).
    MainMenuManager::collectedWinGold = coinCollectOfLevel;
    SceneMgr::LoadScene(1, "HomePage");
    MainMenuManager::isWin = true;
}

void GameManager::EndIntoNextLevel() {
    const int next = GameConfig::CurrentLevel() + 1;
    // Saved before the load, since Setup in the next scene reads the current level from the
    // profile.
    GameConfig::SetCurrentLevel(next);
    // A replay chosen from the level list goes on as a replay only into a finished level: a new
    // one, once won, is a first completion (its report, its milestone), not a replay.
    if (next > GameConfig::LevelUnlocked()) MainMenuManager::isChooseLevelSelected = false;
    GameConfig::SetGold(GameConfig::Gold() + static_cast<float>(coinCollectOfLevel));
    if (coinCollectOfLevel > 0)  // the next level's counter shows the new balance
        LogShownPaid(GameConfig::Key::Gold, static_cast<float>(coinCollectOfLevel),
                     GameConfig::Gold());
    // Build indices are one above level numbers, so level 8 loads scene 9.
    SceneMgr::LoadScene(next + 1, "");
}

// --- word letters ------------------------------------------------------------------------------

void GameManager::PrepareWordLetters() {
    letterWordInGame.clear();
    letterCurrentCollected.clear();
    letterCurrentNotCollected.clear();
    const int wordId = GameConfig::CurrentIDWordIngame();
    // With no valid word the three lists stay empty, and IsWordComplete then answers false.
    if (wordId < 0 || wordId >= static_cast<int>(GameConfig::ListWordInGame.size())) return;
    const std::string_view word = GameConfig::ListWordInGame[static_cast<std::size_t>(wordId)];
    for (std::size_t i = 0; i < word.size(); i++)
        letterWordInGame.push_back({static_cast<int>(i), word[i]});
    // A saved letter past the end of the word (a damaged or hand-edited profile) is not a letter
    // of this word: left out, it can never complete the word on its own.
    for (const LetterInGameInfo& c : GameConfig::CollectedLetters()) {
        if (c.position >= 0 && c.position < static_cast<int>(word.size()))
            letterCurrentCollected.push_back(c);
        else
            engine::Log::Warningf(
                "collected letters: ignoring the letter '{}' at position {}: the word \"{}\" has "
                "{} "
                "letters",
                c.letter, c.position, word, word.size());
    }
    for (const LetterInGameInfo& letter : letterWordInGame) {
        // Compared by position and not by character, so a word with a repeated letter needs each
        // of its copies.
        const bool have =
            std::any_of(letterCurrentCollected.begin(), letterCurrentCollected.end(),
                        [&](const LetterInGameInfo& c) { return c.position == letter.position; });
        if (!have) letterCurrentNotCollected.push_back(letter);
    }
}

void GameManager::PlaceWordLetters() {
    // DelayedVictory raises LevelUnlocked to the level on a win, so letters appear only until the
    // level is first finished: with 7 unlocked, level 8 shows them and level 7 does not.
    const bool firstPlay = GameConfig::LevelUnlocked() < GameConfig::CurrentLevel();
    const int wordId = GameConfig::CurrentIDWordIngame();
    const bool haveWord =
        wordId >= 0 && wordId < static_cast<int>(GameConfig::ListWordInGame.size());
    PlaceLetters(firstPlay && haveWord);
}

void GameManager::PlaceLetters(bool show) {
    std::size_t next = 0;
    // Missing letters are dealt out in word order, one per pickup. With two missing and three
    // pickups, the third is hidden; with show false, every pickup is.
    for (LetterIngameController* pickup : world().FindObjectsOfType<LetterIngameController>()) {
        if (show && next < letterCurrentNotCollected.size())
            pickup->SetLetter(letterCurrentNotCollected[next++]);
        else
            pickup->gameObject().SetActive(false);
    }
}

void GameManager::CollectLetterInGame(const LetterInGameInfo& info) {
    letterCurrentCollected.push_back(info);
}

bool GameManager::IsWordComplete() const {
    // The test for an empty word is needed: without a word both lists have size 0 and would count
    // as complete.
    return !letterWordInGame.empty() && letterCurrentCollected.size() == letterWordInGame.size();
}

void GameManager::CheckWordVictory() {
    if (IsWordComplete()) {
        // The saved letters are emptied along with the move to the next word; left in place, their
        // positions would count towards that word.
        GameConfig::SetCurrentLetterIngameCollected("");
        GameConfig::SetCurrentIDWordIngame(GameConfig::CurrentIDWordIngame() + 1);
        MainMenuManager::isWordComplete = true;
        return;
    }
    GameConfig::SetCurrentLetterIngameCollected(GameConfig::WriteLetters(letterCurrentCollected));
}

}  // namespace game
