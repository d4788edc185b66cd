#pragma once
// The level's screen (a per-level singleton): on-screen controls, the level banner, the pause
// page with its three switches, the revive offer, the two ways to skip a level, the magnet
// timer, the flying icons that carry pickups into the HUD and the bar of letter slots.
//
// Its pages "GamePage", "PausePage" and "RevivePage" are switched through the scene's
// UIManager. game/level/LevelHud.h builds the whole canvas and fills the references below; a test
// or another scene may fill them by hand (every reference is optional: a missing one is skipped).
//
// Positions given to the flying icons are world positions; they are turned into canvas
// positions through the level camera ("Main Camera", or the first Camera of the world).
//
// When it wakes it binds the characters' magnet time (PlayerAnimationController::magnetTime) to
// its countdown, useMagnet; LevelState::Reset unbinds it when the level goes.
#include <any>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/scene/Prefab.h"
#include "engine/time/Routine.h"
#include "game/core/LetterInGameInfo.h"
#include "game/core/Singleton.h"

namespace engine {
class Button;
class Camera;
class GameObject;
class RectTransform;
class Text;
}  // namespace engine

namespace game {

class Controlinking;
class LetterSlotController;

class GamePlayCanvasController : public Singleton<GamePlayCanvasController> {
public:
    // --- scene references ------------------------------------------------------------------
    engine::Ref<engine::Button> pauseButton, resumeButton, skipButton, homeButton, replayButton,
        replayRevivePopupButton, skipLevelCoinButton, reviveAdsButton, noReviveButton, musicButton,
        soundFXButton, vibrateButton;
    // Check marks of the three switches (objects shown while the switch is on).
    engine::Ref<engine::GameObject> musicCheck, soundFXCheck, vibrateCheck;
    engine::Ref<engine::Text> textlv;                         // level number banner
    engine::Ref<engine::GameObject> gamePanel;                // parent of the flying icons
    engine::Ref<engine::GameObject> controlUIGameplayObject;  // the on-screen controls group
    engine::Ref<engine::GameObject> revivePanelObject;        // the revive offer's box
    engine::Ref<engine::RectTransform> keyFireRect, keyIceRect, heartRect, magnetRect;
    engine::Ref<engine::Text> timeMagnet;  // magnet time text; its parent is the magnet timer
    engine::Ref<Controlinking> controlinkings;
    engine::Ref<engine::RectTransform> wordParentRect;  // the bar of letter slots
    engine::Prefab letterSlotTemplate;  // one slot: an object with a LetterSlotController

    // --- state -----------------------------------------------------------------------------
    // Seconds of magnet left in this level; mirrors the profile's MagnetTime while it runs
    // (level state: LevelState::Reset puts it back to 0).
    static inline float useMagnet = 0;
    bool justActive = false;
    std::vector<engine::Ref<engine::GameObject>> listObjFake;
    std::vector<engine::Ref<LetterSlotController>> listLetterSlotController;

    // The live HUD of this level, or nullptr (never makes one).
    static GamePlayCanvasController* LiveInstance();

    // --- called by the level run and the pickups -------------------------------------------
    void SetLevelText();
    void SpawnLetterSlot(const std::vector<LetterInGameInfo>& list);
    void ShowRevivePanel();
    void ResetControl();
    void DisableMove(bool value);
    void SetActiveControlUIGameplay(bool value);
    void ActiveMagnet(bool isNew);
    void SetPosKey(bool isFire, glm::vec2 startWorld, glm::vec2 targetWorld,
                   std::function<void()> call);
    void SetPosHeart(glm::vec2 startWorld);
    void SetPosMagnet(glm::vec2 startWorld);
    void SetPosLetterInGame(int id, glm::vec2 startWorld, const std::string& letterSprite);

    // The world point under the HUD's fire or ice key icon (the landing point of SetPosKey).
    glm::vec2 KeyIconWorld(bool isFire) const;
    // World point -> local position under `parent` (a RectTransform of this canvas), and the
    // way back. Through the level camera; without one world units are taken as canvas units.
    glm::vec2 WorldToLocal(glm::vec2 world, const engine::GameObject& parent) const;
    glm::vec2 LocalToWorld(glm::vec2 local, const engine::GameObject& parent) const;

    // --- button actions (bound at creation; public so tests and scripts can call them) ------
    void PauseBtnClick();
    void ResumeBtnClick();
    void ReplayBtnClick();
    void HomeBtnClick();
    void MusicBtnClick();
    void SoundFXBtnClick();
    void VibrateBtnClick();
    void ReviveAdsBtnClick();
    void NoReviveBtnClick();
    void SkipAdsBtnClick();
    void SkipCoinBtnClick();

    // Whether the pause page is up (PauseBtnClick ran and no resume since).
    bool paused() const { return paused_; }
    // The level is on its way out: a scene load was asked for, an interstitial plays before
    // one, or the level is won or skipped by coins (its victory ends it). The pause and every
    // button that leaves, revives or skips are then ignored, so no video is watched and no coins
    // are paid for a level that is going anyway, and no way out drops a win.
    bool Leaving() const;
    // A revive video was asked for and has not answered yet. Until it does, no way out (No,
    // replay, home, a skip), no pause and no second video are taken, so the level the video is
    // paid for is still there when it is watched.
    bool reviveAsked() const { return reviveAsked_; }
    // The same for the skip video: until it answers nothing else leaves the level, and an
    // answer that comes when the level is on its way anyway (won meanwhile) skips nothing.
    bool skipAsked() const { return skipAsked_; }
    // Magnet time as "mm:ss" (minutes = floor(t / 60), seconds = floor(t mod 60)).
    static std::string FormatMagnetTime(float seconds);
    // Whether the magnet countdown is running.
    bool MagnetRunning() const { return magnetRunning_; }
    // The flying icon of that name, reused when an inactive one exists (nullptr when the
    // pool has no template of that name).
    engine::GameObject* GetFakeObject(const std::string& name);

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void BindButtons();
    // Leaving, or a revive or skip video asked for: the pause and every button that leaves,
    // revives or skips are ignored.
    bool Busy() const;
    void OnVictory(engine::Component* sender, const std::any& param);
    void OnPlayerDead(engine::Component* sender, const std::any& param);
    void OnRevivePlayer(engine::Component* sender, const std::any& param);
    void ShowPage(std::string_view page);
    // Lets the HUD's canvas take keyboard and pad navigation while a popup page is up.
    void SyncNavigation();
    void ShowMagnetTime();
    void SetMagnetTimerVisible(bool visible);
    void EndMagnet();
    // Leaves the level after an interstitial (replay, home, no revive); false when a load is
    // already on its way (ignored click).
    bool LeaveAfterInterstitial(std::function<void()> load);
    void RefreshChecks();
    void FlyIcon(engine::GameObject& icon, glm::vec2 target, std::function<void()> done);
    engine::Routine MagnetCountdown();
    engine::Routine MagnetAuraAfterFade();
    engine::Routine HideWordBarLater();
    engine::Routine CheckWordCompleteLater();
    engine::Camera* LevelCamera() const;
    mutable engine::Ref<engine::Camera> levelCamera_;  // what LevelCamera found

    bool started_ = false;
    bool paused_ = false;
    bool leaving_ = false;
    bool skipPaid_ = false;
    bool reviveAsked_ = false;
    bool skipAsked_ = false;
    bool magnetRunning_ = false;
    engine::RoutineId magnetRoutine_ = 0;
    engine::RoutineId wordBarRoutine_ = 0;
    engine::RoutineId wordCheckRoutine_ = 0;
};

}  // namespace game
