/*
 * Runs the in-level HUD: it turns clicks, virtual buttons and bus events into pauses, scene
 * changes, revives and skips, counts down the magnet, and flies pickup icons from the world to
 * their place on the screen. Clicks that would leave the level or start a video first pass Busy(),
 * whose flags let one such request run at a time. Ad answers and tweens can finish after the HUD
 * is gone, so their callbacks hold a Ref and test it before use. A pickup's world point becomes a
 * local point of the icon's parent, and its effect is applied when the icon lands. Magnet time is
 * held twice: in useMagnet, which the characters read, and in the profile, which carries it
 * between levels.
 */
#include "game/level/GamePlayCanvasController.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include <fmt/format.h>

#include "engine/base/Log.h"
#include "engine/content/Translator.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ads/BannerPosition.h"
#include "game/audio/AudioManager.h"
#include "game/characters/CharacterController.h"
#include "game/characters/FireController.h"
#include "game/characters/IceController.h"
#include "game/characters/PlayerAnimationController.h"
#include "game/core/API.h"
#include "game/core/AnalyticsEvent.h"
#include "game/core/AnalyticsService.h"
#include "game/core/EventDispatcher.h"
#include "game/core/GameConfig.h"
#include "game/core/RewardID.h"
#include "game/core/SceneMgr.h"
#include "game/core/TransitionFX.h"
#include "game/home/MainMenuManager.h"
#include "game/home/ToastMgr.h"
#include "game/home/UIManager.h"
#include "game/level/Controlinking.h"
#include "game/level/GameManager.h"
#include "game/level/LetterSlotController.h"
#include "game/level/PoolingManager.h"

namespace game {

namespace {

// Also the length of kWordCheckSeconds, so the word is checked about when the last letter's icon
// arrives.
constexpr float kFlightSeconds = 0.5f;
constexpr float kLevelTextDelay = 2.5f;
constexpr float kLevelTextSlide = 2.0f;
constexpr float kLevelTextAwayY = 800.0f;
constexpr float kLevelTextFade = 0.2f;  // clear before the banner reaches the letter bar
constexpr float kWordBarSeconds = 3.0f;
constexpr float kWordCheckSeconds = 0.5f;
// Distance between the centres of neighbouring slots. With kSlotHalf 25 a slot is 50 wide, which
// leaves the gap of 10.
constexpr float kSlotPitch = 60.0f;
constexpr float kSlotGap = 10.0f;
constexpr float kBarHeight = 50.0f;
constexpr float kSlotHalf = 25.0f;
// Used as the translation key as well as the English text, so changing the wording here also
// changes the lookup.
constexpr const char* kOutOfGold = "You are out of Golds. Visit the Store for more";

// The services of the level, reached only when they exist (a test world or a scene without
// the persistent objects has none; the HUD then skips what it cannot do).
API* LiveApi() {
    // The existence test comes first so that asking for the service in a bare scene never reaches
    // Instance().
    return API::HasLiveInstance() ? &API::Instance() : nullptr;
}

void HideBanner() {
    if (API* api = LiveApi()) api->HideBanner();
}
void ShowBannerBottom() {
    if (API* api = LiveApi()) api->ShowBanner(BannerPosition::Bottom);
}
// Without an ad service the answer comes at once, inside this call, so callers must have set their
// flags before calling. They load their scene from the answer, which is why it has to be given
// even when nothing was shown.
void ShowFull(API::Answer closed) {
    if (API* api = LiveApi())
        api->ShowFull(std::move(closed));
    else if (closed)
        closed(false);
}
// Without a service the request is answered with false, the same as a cancelled video: no reward
// is granted and the asker's pending flag is still cleared.
void ShowReward(API::Answer answer) {
    if (API* api = LiveApi()) {
        api->ShowReward(std::move(answer));
        return;
    }
    engine::Log::Warning("GamePlayCanvasController: no ad service in this scene, no video");
    if (answer) answer(false);
}
void Toast(std::string_view key) {
    engine::World* world = engine::World::CurrentOrNull();
    if (ToastMgr* toast = world ? world->FindObjectOfType<ToastMgr>() : nullptr)
        toast->Show(engine::Translator::Translate(key));
    else
        engine::Log::Warning(std::string("GamePlayCanvasController: no toast panel for \"") +
                             std::string(key) + "\"");
}
// Falls back to a search of the world, so a manager that is present but not registered as the live
// instance is still used. The result can be null.
AudioManager* LiveAudio() {
    if (AudioManager::HasLiveInstance()) return &AudioManager::Instance();
    engine::World* world = engine::World::CurrentOrNull();
    return world ? world->FindObjectOfType<AudioManager>() : nullptr;
}

CharacterController* FireCharacter() {
    engine::World* world = engine::World::CurrentOrNull();
    FireController* c = world ? world->FindObjectOfType<FireController>() : nullptr;
    return c;
}
CharacterController* IceCharacter() {
    engine::World* world = engine::World::CurrentOrNull();
    IceController* c = world ? world->FindObjectOfType<IceController>() : nullptr;
    return c;
}
// The run's own flag decides. Without a run the characters' hook is asked, and with neither the
// fire character counts as controlled.
bool FireIsControlled() {
    if (GameManager* run = GameManager::LiveInstance()) return run->fire;
    if (CharacterController::isFireControlled) return CharacterController::isFireControlled();
    return true;
}
CharacterController* ControlledCharacter() {
    return FireIsControlled() ? FireCharacter() : IceCharacter();
}

}  // namespace

// Instance() is reached only once a controller is known to exist, so callers may use this in any
// scene and must expect nullptr.
GamePlayCanvasController* GamePlayCanvasController::LiveInstance() {
    if (HasLiveInstance()) return &Instance();
    engine::World* world = engine::World::CurrentOrNull();
    if (!world || !world->FindObjectOfType<GamePlayCanvasController>()) return nullptr;
    return &Instance();
}

// --- creation ------------------------------------------------------------------------------

void GamePlayCanvasController::Awake() {
    // The characters show the magnet (aura, "_magnet" animations) while this countdown runs.
    PlayerAnimationController::magnetTime = [] { return useMagnet; };
    ExposeMethod("PauseBtnClick", [this] { PauseBtnClick(); });
    ExposeMethod("ResumeBtnClick", [this] { ResumeBtnClick(); });
}

void GamePlayCanvasController::Start() {
    started_ = true;
    HideBanner();
    BindButtons();
    RefreshChecks();
    // Passing false means no new pickup: magnet time left in the profile from an earlier level
    // goes on counting down here.
    ActiveMagnet(false);
}

// Paired with OnDisable, so the HUD hears these events only while it is enabled. All three
// handlers do no more than show or hide the on-screen controls.
void GamePlayCanvasController::OnEnable() {
    EventDispatcher::RegisterListener(this, EventID::Victory, &GamePlayCanvasController::OnVictory);
    EventDispatcher::RegisterListener(this, EventID::PlayerDead,
                                      &GamePlayCanvasController::OnPlayerDead);
    EventDispatcher::RegisterListener(this, EventID::RevivePlayer,
                                      &GamePlayCanvasController::OnRevivePlayer);
}

void GamePlayCanvasController::OnDisable() {
    // The bus is emptied at every scene change; only remove what is still there.
    if (EventDispatcher::HasListener(EventID::Victory))
        EventDispatcher::RemoveListener(this, EventID::Victory,
                                        &GamePlayCanvasController::OnVictory);
    if (EventDispatcher::HasListener(EventID::PlayerDead))
        EventDispatcher::RemoveListener(this, EventID::PlayerDead,
                                        &GamePlayCanvasController::OnPlayerDead);
    if (EventDispatcher::HasListener(EventID::RevivePlayer))
        EventDispatcher::RemoveListener(this, EventID::RevivePlayer,
                                        &GamePlayCanvasController::OnRevivePlayer);
}

// The helper skips a button the scene does not have, so a HUD with fewer buttons still works. The
// replay buttons of the pause page and of the revive popup share one handler.
void GamePlayCanvasController::BindButtons() {
    auto bind = [](const engine::Ref<engine::Button>& button, std::function<void()> action) {
        if (engine::Button* b = button.get()) b->onClick.AddListener(std::move(action));
    };
    bind(pauseButton, [this] { PauseBtnClick(); });
    bind(resumeButton, [this] { ResumeBtnClick(); });
    bind(skipButton, [this] { SkipAdsBtnClick(); });
    bind(homeButton, [this] { HomeBtnClick(); });
    bind(replayButton, [this] { ReplayBtnClick(); });
    bind(replayRevivePopupButton, [this] { ReplayBtnClick(); });
    bind(skipLevelCoinButton, [this] { SkipCoinBtnClick(); });
    bind(reviveAdsButton, [this] { ReviveAdsBtnClick(); });
    bind(noReviveButton, [this] { NoReviveBtnClick(); });
    bind(musicButton, [this] { MusicBtnClick(); });
    bind(soundFXButton, [this] { SoundFXBtnClick(); });
    bind(vibrateButton, [this] { VibrateBtnClick(); });
}

// Reads the stored settings rather than tracking clicks, so the check marks stay right whoever
// changed a switch. The three switch handlers call it after each change.
void GamePlayCanvasController::RefreshChecks() {
    if (engine::GameObject* c = musicCheck.get()) c->SetActive(AudioManager::MusicSwitch());
    if (engine::GameObject* c = soundFXCheck.get()) c->SetActive(AudioManager::EffectsSwitch());
    if (engine::GameObject* c = vibrateCheck.get()) c->SetActive(GameConfig::UseVibrate());
}

void GamePlayCanvasController::SyncNavigation() {
    // While playing, the arrows and the pad move the characters; the keyboard and pad move
    // between the HUD's buttons only while a popup page (pause, revive) is up.
    engine::Canvas* canvas = gameObject().GetComponent<engine::Canvas>();
    const UIManager* ui = gameObject().GetComponent<UIManager>();  // beside it on the HUD
    // An empty page name counts as playing, the same as "GamePage", so navigation stays off until
    // a popup page is really shown.
    if (canvas)
        canvas->navigation = ui && !ui->currentPage.empty() && ui->currentPage != "GamePage";
}

void GamePlayCanvasController::Update() {
    SyncNavigation();  // also after a page shown from elsewhere (a revive)
    // The keyboard, a gamepad and input scripts reach the swap and pause buttons through the
    // virtual buttons of the same names.
    if (engine::Input::GetButtonDown("Pause")) {
        if (paused_)
            ResumeBtnClick();
        else if (engine::Time::timeScale() > 0.0f)
            PauseBtnClick();  // not over the revive offer or a frozen victory
    }
    // Time scale 0 means a pause, a revive offer or a frozen level, and control must not change
    // hands in any of them.
    if (engine::Input::GetButtonDown("Swap") && engine::Time::timeScale() > 0.0f)
        if (GameManager* run = GameManager::LiveInstance()) run->Swap();
}

// --- bus -----------------------------------------------------------------------------------

void GamePlayCanvasController::OnVictory(engine::Component*, const std::any&) {
    // Hiding the controls also blocks GameManager::Swap, which refuses while they are hidden.
    // OnRevivePlayer brings them back.
    SetActiveControlUIGameplay(false);
}
void GamePlayCanvasController::OnPlayerDead(engine::Component*, const std::any&) {
    SetActiveControlUIGameplay(false);
}
void GamePlayCanvasController::OnRevivePlayer(engine::Component*, const std::any&) {
    SetActiveControlUIGameplay(true);
}

// --- controls ------------------------------------------------------------------------------

void GamePlayCanvasController::ResetControl() {
    // With no Controlinking in the scene, all held input is released at the input system instead.
    if (Controlinking* c = controlinkings.get())
        c->ResetAll();
    else
        engine::Input::ReleaseAll();
}

void GamePlayCanvasController::DisableMove(bool value) {
    if (Controlinking* c = controlinkings.get()) c->DisableMove(value);
}

void GamePlayCanvasController::SetActiveControlUIGameplay(bool value) {
    if (engine::GameObject* o = controlUIGameplayObject.get()) o->SetActive(value);
}

// --- level text, pages ---------------------------------------------------------------------

void GamePlayCanvasController::SetLevelText() {
    engine::Text* text = textlv.get();
    if (!text) return;
    text->text =
        engine::Translator::Format("Level {0}", {std::to_string(GameConfig::CurrentLevel())});
    // The slide and the fade both start 2.5 s after this call. The text is invisible at 2.7 s
    // while the slide runs on until 4.5 s. The Refs let either tween outlive the text without
    // touching a destroyed object.
    if (auto* rect = text->gameObject().GetComponent<engine::RectTransform>()) {
        engine::Ref<engine::RectTransform> r(rect);
        engine::Tweens::Float(
            rect, [r] { return r ? r->anchoredPosition.y : 0.0f; },
            [r](float y) {
                if (r) r->anchoredPosition.y = y;
            },
            kLevelTextAwayY, kLevelTextSlide)
            .SetDelay(kLevelTextDelay);
    }
    // It fades as it goes, gone before it reaches the letter bar and the chips at the top.
    if (auto* group = text->gameObject().GetComponent<engine::CanvasGroup>()) {
        engine::Ref<engine::CanvasGroup> g(group);
        group->alpha = 1.0f;
        engine::Tweens::Float(
            group,
            [g](float a) {
                if (g) g->alpha = a;
            },
            1.0f, 0.0f, kLevelTextFade)
            .SetDelay(kLevelTextDelay);
    }
}

void GamePlayCanvasController::ShowPage(std::string_view page) {
    UIManager* ui = world().FindObjectOfType<UIManager>();
    if (!ui) {
        engine::Log::Warning("GamePlayCanvasController: no page navigation for " +
                             std::string(page));
        return;
    }
    ui->ShowPage(page);
    // Applied at once, so the keyboard and pad follow the new page without waiting for the next
    // Update.
    SyncNavigation();
}

void GamePlayCanvasController::PauseBtnClick() {
    // Won, the level goes on by itself (home or the next level, with its coins): a pause then
    // would only open a way home that drops the win.
    if (Busy()) return;
    EventDispatcher::PostEvent(this, EventID::PauseGame);
    ShowPage("PausePage");
    ShowBannerBottom();
    engine::Time::SetTimeScale(0.0f);
    // Tells this freeze from the one of the revive offer, which also sets the time scale to 0.
    // Update resumes only when this flag is set.
    paused_ = true;
}

// Undoes PauseBtnClick step by step: event, page, banner, time and flag. Leaving one out would
// keep the level half paused, for example running with the pause page still up.
void GamePlayCanvasController::ResumeBtnClick() {
    EventDispatcher::PostEvent(this, EventID::ContinueGame);
    ShowPage("GamePage");
    HideBanner();
    engine::Time::SetTimeScale(1.0f);
    paused_ = false;
}

// True once the level is certain to end. A pending video does not count here because it may still
// be cancelled; Busy() adds that case.
bool GamePlayCanvasController::Leaving() const {
    // A won or paid-for level is on its way too: its victory ends it, with its coins.
    return SceneMgr::isLoading || leaving_ || skipPaid_ || GameManager::LevelWon();
}

// The gate for clicks that start something. The two asked flags cover the time between a video
// request and its answer, when the level has not ended but a second request must not begin.
bool GamePlayCanvasController::Busy() const {
    return Leaving() || reviveAsked_ || skipAsked_;
}

// Runs load once the interstitial has closed, whatever its answer, and returns false when the
// click was refused. The HUD must still exist at that point, otherwise load is dropped.
bool GamePlayCanvasController::LeaveAfterInterstitial(std::function<void()> load) {
    // A second click while the interstitial runs or the scene loads starts nothing more.
    if (Busy()) return false;
    // Set before ShowFull, because with no ad service the callback runs inside that call. Nothing
    // here clears it: the HUD is expected to go with its scene.
    leaving_ = true;
    engine::Ref<GamePlayCanvasController> self(this);
    ShowFull([self, load = std::move(load)](bool) {
        if (!self) return;  // the scene is already gone
        load();
    });
    return true;
}

void GamePlayCanvasController::ReplayBtnClick() {
    // Time stays as it is (frozen on the pause page) until the interstitial has closed.
    LeaveAfterInterstitial([] {
        // A level's scene has build index level + 1, so replaying level 4 loads scene 5.
        SceneMgr::LoadScene(GameConfig::CurrentLevel() + 1, "");
        engine::Time::SetTimeScale(1.0f);
    });
}

void GamePlayCanvasController::HomeBtnClick() {
    // Tested here as well as in LeaveAfterInterstitial, since a refused click must not reach the
    // next line and unfreeze a paused level.
    if (Busy()) return;
    engine::Time::SetTimeScale(1.0f);
    LeaveAfterInterstitial([] {
        HideBanner();
        SceneMgr::LoadScene(1, "HomePage");
        // A static of the home scene's manager, so it outlives this level and tells the home scene
        // how the run ended.
        MainMenuManager::isHome = true;
    });
}

// --- switches ------------------------------------------------------------------------------

void GamePlayCanvasController::MusicBtnClick() {
    AudioManager::SetMusicSwitch(!AudioManager::MusicSwitch());
    RefreshChecks();
}

void GamePlayCanvasController::SoundFXBtnClick() {
    AudioManager::SetEffectsSwitch(!AudioManager::EffectsSwitch());
    RefreshChecks();
}

void GamePlayCanvasController::VibrateBtnClick() {
    GameConfig::SetUseVibrate(!GameConfig::UseVibrate());
    RefreshChecks();
}

// --- revive offer --------------------------------------------------------------------------

void GamePlayCanvasController::ShowRevivePanel() {
    // The freeze itself is done by GameManager::Die; this only shows the offer over the stopped
    // level.
    ShowBannerBottom();
    ShowPage("RevivePage");
    if (engine::GameObject* panel = revivePanelObject.get()) {
        // The offer pops in; unscaled, since the level is frozen behind it.
        engine::Transform& t = panel->transform();
        // An earlier pop may still be running if the offer opens again quickly, and two tweens
        // would fight over the same scale.
        engine::Tweens::Kill(t);
        // Grows from 0.6 to 1.0 in 0.35 s. OutBack passes a little beyond 1.0 before it settles,
        // which gives the pop.
        t.SetLocalScale({0.6f, 0.6f});
        engine::Tweens::Scale(t, 1.0f, 0.35f).SetEase(engine::Ease::OutBack).SetUnscaled();
    }
}

void GamePlayCanvasController::ReviveAdsBtnClick() {
    if (Busy()) return;  // the level is going, or a revive video is asked for already
    AnalyticsService::RewardVideoAd(RewardType::Request, RewardID::Revive);
    // Input is released before the video and again after it, so a button held while the video
    // opens cannot leave a character running when the level continues.
    ResetControl();
    reviveAsked_ = true;
    engine::Ref<GamePlayCanvasController> self(this);
    ShowReward([self](bool ok) {
        GamePlayCanvasController* hud = self.get();
        if (hud) {
            // Cleared for both answers, so after a cancelled video the player can ask again or
            // choose another button.
            hud->reviveAsked_ = false;
            hud->ResetControl();
        }
        if (!ok) {
            AnalyticsService::RewardVideoAd(RewardType::Cancel, RewardID::Revive);
            return;  // the offer stays open
        }
        AnalyticsService::RewardVideoAd(RewardType::Completed, RewardID::Revive);
        HideBanner();
        // The run is looked up afresh rather than through the HUD, so a paid revive is still
        // delivered when the HUD has gone. The revive event then brings the controls back through
        // OnRevivePlayer.
        if (GameManager* run = GameManager::LiveInstance())
            run->Revive();
        else
            engine::Log::Error("GamePlayCanvasController: revive paid but no level run to revive");
    });
}

void GamePlayCanvasController::NoReviveBtnClick() {
    // As in HomeBtnClick, tested before the time scale changes, so a refused click leaves the
    // level frozen behind the offer.
    if (Busy()) return;
    engine::Time::SetTimeScale(1.0f);
    LeaveAfterInterstitial([] {
        HideBanner();
        SceneMgr::LoadScene(1, "");
        MainMenuManager::isWin = false;
    });
}

// --- skips ---------------------------------------------------------------------------------

void GamePlayCanvasController::SkipAdsBtnClick() {
    if (Busy()) return;  // another scene is on its way: no video for a skip
    AnalyticsService::RewardVideoAd(RewardType::Request, RewardID::SkipInGame);
    skipAsked_ = true;
    engine::Ref<GamePlayCanvasController> self(this);
    ShowReward([self](bool ok) {
        GamePlayCanvasController* asker = self.get();
        // Cleared before the answer is looked at, so a cancelled video leaves the skip button
        // usable.
        if (asker) asker->skipAsked_ = false;
        if (!ok) {
            AnalyticsService::RewardVideoAd(RewardType::Cancel, RewardID::SkipInGame);
            return;
        }
        AnalyticsService::RewardVideoAd(RewardType::Completed, RewardID::SkipInGame);
        // Leaving() is asked again because the state may have changed between the request and the
        // answer. Busy() is not needed: the skip's own flag has just been cleared.
        if (!asker || asker->Leaving()) {
            // The level ended while the video played (won, or left): there is nothing to skip,
            // and its completion is not reported a second time.
            engine::Log::Info("GamePlayCanvasController: the skip video ended after its level");
            return;
        }
        const int level = GameConfig::CurrentLevel();
        // Raises the unlocked level and never lowers it, so skipping a replayed early level loses
        // no progress.
        if (GameConfig::LevelUnlocked() < level) GameConfig::SetLevelUnlocked(level);
        AnalyticsService::LogEvent(AnalyticsEvent::LevelComplete(level));
        if (UIManager* ui = asker->world().FindObjectOfType<UIManager>()) ui->ShowPreviousPage();
        asker->paused_ = false;
        engine::Time::SetTimeScale(1.0f);
        Toast("Skip Level");
        // Skipping level 7 with 6 unlocked stores 7 as unlocked, makes 8 the current level and
        // loads scene 9. The current level must be stored before LoadScene, which reads it for the
        // index.
        GameConfig::SetCurrentLevel(GameConfig::LevelUnlocked() + 1);
        MainMenuManager::isChooseLevelSelected = false;
        SceneMgr::LoadScene(GameConfig::CurrentLevel() + 1, "");
    });
}

void GamePlayCanvasController::SkipCoinBtnClick() {
    if (Busy()) return;  // another scene is on its way: no coins for a skip
    if (GameConfig::Gold() < static_cast<float>(GameConfig::SkipPrice)) {
        Toast(kOutOfGold);
        return;
    }
    // The run is looked up before any gold is taken, since without one the win could not be played
    // out and the player would pay for nothing.
    GameManager* run = GameManager::LiveInstance();
    if (!run) {
        engine::Log::Error(
            "GamePlayCanvasController: skip by coins with no level run; no coins taken");
        return;
    }
    if (run->isCalWin || skipPaid_) return;  // already won or skipped: nothing to pay for
    // From here Leaving() is true, so no other button can start a replay, a way home or a second
    // payment while the victory steps run. Nothing here resets it.
    skipPaid_ = true;
    GameConfig::SetGold(GameConfig::Gold() - static_cast<float>(GameConfig::SkipPrice));
    HideBanner();
    // The skip sits on the pause page: the level runs again so the win can play out.
    if (paused_) {
        EventDispatcher::PostEvent(this, EventID::ContinueGame);
        ShowPage("GamePage");
        paused_ = false;
    }
    engine::Time::SetTimeScale(1.0f);
    // Starts only the delayed steps of the victory, without the characters walking to their doors.
    // The run itself then unlocks the level and changes the scene.
    run->Victory();
    AnalyticsService::LogParamEvent(AnalyticsEvent::SkipLevel, GameConfig::CurrentScene(), "1");
}

// --- magnet --------------------------------------------------------------------------------

std::string GamePlayCanvasController::FormatMagnetTime(float seconds) {
    // Time below zero shows as 00:00, and fractions are cut off, not rounded: 125.7 gives 2
    // minutes and 5 seconds, shown as 02:05.
    const double t = std::max(0.0, static_cast<double>(seconds));
    const auto minutes = static_cast<long long>(std::floor(t / 60.0));
    const auto secs = static_cast<long long>(std::floor(std::fmod(t, 60.0)));
    return fmt::format("{:02}:{:02}", minutes, secs);
}

void GamePlayCanvasController::ShowMagnetTime() {
    if (engine::Text* t = timeMagnet.get()) t->text = FormatMagnetTime(useMagnet);
}

// Switches the text's parent when it has one, so whatever sits beside the text in the timer goes
// with it.
void GamePlayCanvasController::SetMagnetTimerVisible(bool visible) {
    engine::Text* t = timeMagnet.get();
    if (!t) return;
    engine::Transform* parent = t->transform().parent();
    engine::GameObject& timer = parent ? parent->gameObject() : t->gameObject();
    timer.SetActive(visible);
}

// Start passes false to continue the stored time, and a landed magnet icon passes true. Either way
// useMagnet is reloaded from the profile first, so the pickup must have added its time there
// before this is called.
void GamePlayCanvasController::ActiveMagnet(bool isNew) {
    useMagnet = GameConfig::MagnetTime();
    if (isNew) {
        // A pickup while the countdown runs only raises the time it counts down from.
        if (justActive && magnetRunning_) return;
        // A countdown carried over from an earlier level may be running at the first pickup. It is
        // stopped before a new one starts, because two together would take two seconds off for
        // each one that passes.
        if (magnetRoutine_) StopRoutine(magnetRoutine_);
        magnetRoutine_ = 0;
        magnetRunning_ = false;
        justActive = true;
        if (CharacterController* c = ControlledCharacter()) c->CheckMagnet();
    } else if (useMagnet > 0.0f && gameObject().activeInHierarchy()) {
        // At level start the aura waits for the scene's fade, while a pickup shows it at once.
        StartRoutine(MagnetAuraAfterFade());
    }
    EventDispatcher::PostEvent(this, EventID::ActiveMagnet);
    // With the HUD inactive no countdown starts, so the profile keeps its time: only the countdown
    // takes any off here.
    if (!gameObject().activeInHierarchy()) return;
    SetMagnetTimerVisible(true);
    ShowMagnetTime();
    magnetRunning_ = true;
    magnetRoutine_ = StartRoutine(MagnetCountdown());
}

// Waits for the transition to finish and then one more second of real time, so the aura appears
// when the level can be seen. The controlled character is looked up after the waits, in case a
// swap happened meanwhile.
engine::Routine GamePlayCanvasController::MagnetAuraAfterFade() {
    co_await engine::Wait::Until([] { return TransitionFX::fadeDone; });
    co_await engine::Wait::RealSeconds(1.0);
    if (CharacterController* c = ControlledCharacter()) c->CheckMagnet();
}

engine::Routine GamePlayCanvasController::MagnetCountdown() {
    // The time shown first is the time stored; each second of game time takes one off, here
    // and in the profile, so that what is left carries over to the next level.
    while (useMagnet > 0.0f) {
        // Game time, so a pause or the revive offer holds the countdown. With 2.5 s left the waits
        // leave 1.5, 0.5 and 0, so the last half second lasts a full one.
        co_await engine::Wait::Seconds(1.0);
        useMagnet = std::max(0.0f, useMagnet - 1.0f);
        // Takes a second off the stored value as it stands now instead of writing useMagnet back,
        // so time added to the profile since the last load is not overwritten.
        GameConfig::SetMagnetTime(std::max(0.0f, GameConfig::MagnetTime() - 1.0f));
        ShowMagnetTime();
    }
    EndMagnet();
}

void GamePlayCanvasController::EndMagnet() {
    // Must come before CheckMagnet, because the characters read this value through the hook set in
    // Awake and would otherwise still see magnet time left.
    useMagnet = 0.0f;
    magnetRunning_ = false;
    magnetRoutine_ = 0;
    // Both characters are checked although a pickup checks only the controlled one: a swap during
    // the countdown may have left the aura on either.
    if (CharacterController* c = FireCharacter()) c->CheckMagnet();
    if (CharacterController* c = IceCharacter()) c->CheckMagnet();
    EventDispatcher::PostEvent(this, EventID::DeActiveMagnet);
    SetMagnetTimerVisible(false);
}

// --- positions -----------------------------------------------------------------------------

engine::Camera* GamePlayCanvasController::LevelCamera() const {
    // Found once and kept while it lives. The level camera carries the tag "MainCamera": the
    // tag's few objects are looked at before every object is by name.
    if (engine::Camera* kept = levelCamera_.get(); kept && !kept->destroyPending()) return kept;
    engine::Camera* found = nullptr;
    for (engine::GameObject* tagged : world().FindGameObjectsWithTag("MainCamera"))
        if (tagged->name() == "Main Camera" && (found = tagged->GetComponent<engine::Camera>()))
            break;
    if (engine::GameObject* cam = found ? nullptr : world().Find("Main Camera"))
        found = cam->GetComponent<engine::Camera>();
    // Last resort when neither the tag nor the name leads to a camera. The result can still be
    // null, and the conversions below test for that.
    if (!found) found = world().FindObjectOfType<engine::Camera>();
    levelCamera_ = found;
    return found;
}

namespace {

// Canvas units -> the local position (anchored at the centre) of a child of `parent`.
glm::vec2 LocalFromCanvas(glm::vec2 canvasPoint, const engine::GameObject& parent) {
    // FromCanvas measures from the parent's own origin, while an icon with centred anchors
    // measures from the middle of the rect. In a rect from 0 to 200, x = 150 becomes 50.
    const auto placement = engine::RectTransform::PlacementOf(parent);
    return placement.FromCanvas(canvasPoint) - placement.rect.center();
}

// The centre of a rect in canvas units.
glm::vec2 CanvasCentre(const engine::RectTransform& rect) {
    // Takes the middle of the placed rect, so the result does not depend on the pivot or anchors
    // of the element.
    return engine::RectTransform::PlacementOf(rect.gameObject()).canvasRect().center();
}

}  // namespace

// Goes from world to camera pixels, window pixels, canvas units and finally the parent's local
// units. With a camera 1280 wide and a window 1920 wide, camera pixel 640 is half the view and
// becomes window pixel 960. Without a canvas or a camera the world point is taken as canvas units.
glm::vec2 GamePlayCanvasController::WorldToLocal(glm::vec2 worldPoint,
                                                 const engine::GameObject& parent) const {
    const engine::Canvas* canvas = engine::RectTransform::PlacementOf(parent).canvas;
    engine::Camera* camera = LevelCamera();
    glm::vec2 canvasPoint = worldPoint;
    if (canvas && camera) {
        // The camera's output and the canvas's window may differ in pixels (headless runs):
        // go through the fraction of the view.
        const glm::vec2 screen =
            camera->WorldToScreen(worldPoint) / camera->pixelSize() * canvas->screenSize();
        canvasPoint = canvas->ScreenToCanvas(screen);
    }
    return LocalFromCanvas(canvasPoint, parent);
}

// The reverse of WorldToLocal, with the steps and the division of sizes turned round. Both must
// change together, or a point sent there and back would no longer match.
glm::vec2 GamePlayCanvasController::LocalToWorld(glm::vec2 local,
                                                 const engine::GameObject& parent) const {
    const auto placement = engine::RectTransform::PlacementOf(parent);
    const glm::vec2 canvasPoint = placement.ToCanvas(local + placement.rect.center());
    const engine::Canvas* canvas = placement.canvas;
    engine::Camera* camera = LevelCamera();
    if (!canvas || !camera) return canvasPoint;
    const glm::vec2 screen =
        canvas->CanvasToScreen(canvasPoint) / canvas->screenSize() * camera->pixelSize();
    return camera->ScreenToWorld(screen);
}

// Gives the icon's centre as a world point, the form SetPosKey takes for its target. Without the
// icon's rect it returns the world origin, and without a canvas or camera the centre in canvas
// units.
glm::vec2 GamePlayCanvasController::KeyIconWorld(bool isFire) const {
    const engine::RectTransform* rect = isFire ? keyFireRect.get() : keyIceRect.get();
    if (!rect) return {0.0f, 0.0f};
    const glm::vec2 centre = CanvasCentre(*rect);
    const engine::Canvas* canvas = rect->canvas();
    engine::Camera* camera = LevelCamera();
    if (!canvas || !camera) return centre;
    const glm::vec2 screen =
        canvas->CanvasToScreen(centre) / canvas->screenSize() * camera->pixelSize();
    return camera->ScreenToWorld(screen);
}

// --- flying icons --------------------------------------------------------------------------

engine::GameObject* GamePlayCanvasController::GetFakeObject(const std::string& name) {
    // Icons destroyed since the last call are dropped first, since the loop below follows each Ref
    // without testing it.
    std::erase_if(listObjFake, [](const auto& r) { return !r || r->destroyPending(); });
    // An inactive icon has landed and can be used again. Active ones are still flying, so two keys
    // found together get two icons.
    for (const auto& ref : listObjFake)
        if (!ref->activeSelf() && ref->name() == name) return ref.get();
    PoolingManager* pool = PoolingManager::LiveInstance();
    const engine::Prefab* prefab = pool ? pool->FakeTemplate(name) : nullptr;
    if (!prefab || !prefab->valid()) {
        engine::Log::Warning("GamePlayCanvasController: no flying icon template " + name);
        return nullptr;
    }
    // Letter icons live in the word bar, beside the slots they fly to; the others live in the game
    // panel. Without that parent the HUD itself is used, so an icon always has a parent for the
    // callers to dereference.
    engine::GameObject* parent = name == "LetterFake"
                                     ? (wordParentRect ? &wordParentRect->gameObject() : nullptr)
                                     : gamePanel.get();
    if (!parent) parent = &gameObject();
    engine::GameObject& icon =
        world().Instantiate(*prefab, {0.0f, 0.0f}, 0.0f, &parent->transform());
    // Reuse looks icons up by this name, so it must be the requested one and not whatever the
    // template is called.
    icon.SetName(name);
    if (!icon.GetComponent<engine::RectTransform>()) icon.AddComponent<engine::RectTransform>();
    listObjFake.emplace_back(&icon);
    return &icon;
}

// Expects an icon already placed by PlaceIcon, with target in the same parent's centred
// coordinates. The flight runs on game time, so a pause holds the icon in the air.
void GamePlayCanvasController::FlyIcon(engine::GameObject& icon, glm::vec2 target,
                                       std::function<void()> done) {
    auto* rect = icon.GetComponent<engine::RectTransform>();
    engine::Ref<engine::GameObject> iconRef(&icon);
    engine::Ref<engine::RectTransform> r(rect);
    // A reused icon must not keep an older tween, which would pull it to its former target and run
    // that tween's landing.
    engine::Tweens::Kill(rect);
    engine::Tweens::Vec2(
        rect,
        [r] {
            return r ? r->anchoredPosition : glm::vec2{0.0f, 0.0f};
        },
        [r](glm::vec2 p) {
            if (r) r->anchoredPosition = p;
        },
        target, kFlightSeconds)
        .SetEase(engine::Ease::InCirc)
        .OnComplete([iconRef, done = std::move(done)] {
            if (engine::GameObject* o = iconRef.get()) o->SetActive(false);
            if (done) done();
        });
}

namespace {

// Centred anchors and pivot make anchoredPosition count from the parent's middle, which is what
// WorldToLocal returns. The position is set before the icon is shown, so it does not flash at its
// old place.
void PlaceIcon(engine::GameObject& icon, glm::vec2 local) {
    auto* rect = icon.GetComponent<engine::RectTransform>();
    rect->anchorMin = rect->anchorMax = rect->pivot = {0.5f, 0.5f};
    rect->anchoredPosition = local;
    icon.SetActive(true);
}

}  // namespace

void GamePlayCanvasController::SetPosKey(bool isFire, glm::vec2 startWorld, glm::vec2 targetWorld,
                                         std::function<void()> call) {
    // Runs on landing, or at once when there is no icon, so a missing template cannot cost the
    // player the key. The caller's action comes first, then the run is told.
    auto land = [isFire, call] {
        if (call) call();
        if (GameManager* run = GameManager::LiveInstance()) run->FindKey(isFire);
    };
    engine::GameObject* icon = GetFakeObject(isFire ? "KeyFireFake" : "KeyIceFake");
    if (!icon) {
        land();  // no icon to fly: the key still arrives
        return;
    }
    const engine::GameObject& parent = icon->transform().parent()->gameObject();
    PlaceIcon(*icon, WorldToLocal(startWorld, parent));
    // The cage sound belongs to calls that bring a landing action; a key without one flies
    // silently.
    if (call)
        if (AudioManager* audio = LiveAudio()) audio->Shot("BreakCage");
    FlyIcon(*icon, WorldToLocal(targetWorld, parent), std::move(land));
}

void GamePlayCanvasController::SetPosHeart(glm::vec2 startWorld) {
    engine::GameObject* icon = GetFakeObject("HeartFake");
    if (!icon) return;
    const engine::GameObject& parent = icon->transform().parent()->gameObject();
    PlaceIcon(*icon, WorldToLocal(startWorld, parent));
    // With no heart on the HUD the icon ends where it began and disappears after the flight.
    // Nothing else is attached to the landing.
    const glm::vec2 target = heartRect ? LocalFromCanvas(CanvasCentre(*heartRect), parent)
                                       : WorldToLocal(startWorld, parent);
    FlyIcon(*icon, target, {});
}

// The magnet starts when the icon lands, not when it is picked up. If the HUD goes during the
// flight the countdown is not started here, and the time already in the profile is untouched.
void GamePlayCanvasController::SetPosMagnet(glm::vec2 startWorld) {
    engine::Ref<GamePlayCanvasController> self(this);
    auto land = [self] {
        if (self) self->ActiveMagnet(true);
    };
    engine::GameObject* icon = GetFakeObject("MagnetFake");
    if (!icon) {
        land();
        return;
    }
    const engine::GameObject& parent = icon->transform().parent()->gameObject();
    PlaceIcon(*icon, WorldToLocal(startWorld, parent));
    const glm::vec2 target = magnetRect ? LocalFromCanvas(CanvasCentre(*magnetRect), parent)
                                        : WorldToLocal(startWorld, parent);
    FlyIcon(*icon, target, std::move(land));
}

// --- word letters --------------------------------------------------------------------------

void GamePlayCanvasController::SpawnLetterSlot(const std::vector<LetterInGameInfo>& list) {
    // The old slots are destroyed and forgotten first, so a second call replaces the row instead
    // of adding to it.
    for (const auto& slot : listLetterSlotController)
        if (slot) world().Destroy(slot->gameObject());
    listLetterSlotController.clear();
    engine::RectTransform* bar = wordParentRect.get();
    const int count = static_cast<int>(list.size());
    engine::Log::Info("yen:" + std::to_string(count));
    if (!bar) return;
    // Five letters give 5 * 60 - 10 = 290, the last slot having no gap after it. Slot centres then
    // fall at -120, -60, 0, 60 and 120. An empty list gives -10, which the next line raises to 0.
    const float width = static_cast<float>(count) * kSlotPitch - kSlotGap;
    bar->sizeDelta = {std::max(width, 0.0f), kBarHeight};
    if (!letterSlotTemplate.valid()) {
        engine::Log::Warning("GamePlayCanvasController: no letter slot template");
        return;
    }
    for (int i = 0; i < count; i++) {
        engine::GameObject& object =
            world().Instantiate(letterSlotTemplate, {0.0f, 0.0f}, 0.0f, &bar->transform());
        auto* rect = object.GetComponent<engine::RectTransform>();
        if (!rect) rect = &object.AddComponent<engine::RectTransform>();
        rect->anchorMin = rect->anchorMax = rect->pivot = {0.5f, 0.5f};
        // Slots sit 60 apart from 25 inside the bar's left edge, on its middle line.
        rect->anchoredPosition = {-0.5f * width + kSlotPitch * static_cast<float>(i) + kSlotHalf,
                                  0.0f};
        auto* slot = object.GetComponent<LetterSlotController>();
        if (!slot) {
            engine::Log::Error(
                "GamePlayCanvasController: the letter slot template has no "
                "LetterSlotController");
            // An object without the slot component could never be filled or found by id, so it is
            // removed and the remaining letters still get their places.
            world().Destroy(object);
            continue;
        }
        slot->SetData(list[static_cast<std::size_t>(i)]);
        // Each slot waits 0.1 s longer than the one before it, so the row plays its effects from
        // left to right.
        slot->SetDelay(0.1f * static_cast<float>(i));
        slot->CheckCollected();
        listLetterSlotController.emplace_back(slot);
    }
}

// Restarted by each collected letter, so the bar stays up for 3 s after the last one.
engine::Routine GamePlayCanvasController::HideWordBarLater() {
    co_await engine::Wait::Seconds(kWordBarSeconds);
    if (engine::RectTransform* bar = wordParentRect.get()) bar->gameObject().SetActive(false);
}

engine::Routine GamePlayCanvasController::CheckWordCompleteLater() {
    co_await engine::Wait::Seconds(kWordCheckSeconds);
    GameManager* run = GameManager::LiveInstance();
    // The run may have ended during the wait, so it is fetched here and not before. Nothing plays
    // unless the whole word is collected.
    if (!run || !run->IsWordComplete()) co_return;
    for (const auto& slot : listLetterSlotController)
        if (slot) slot->PlayCompleteAim();
}

// Shows the bar, restarts its timers and flies the letter to the slot with this id. The bar opens
// even when no slot matches, but then nothing flies.
void GamePlayCanvasController::SetPosLetterInGame(int id, glm::vec2 startWorld,
                                                  const std::string& letterSprite) {
    engine::RectTransform* bar = wordParentRect.get();
    if (!bar) return;
    bar->gameObject().SetActive(true);
    // Tested before any routine is started. An inactive HUD skips the timers and the flight as
    // well.
    if (!gameObject().activeInHierarchy()) return;
    // The older timer would hide the bar too early: a letter taken 2 s after another would be
    // visible for only 1 s.
    if (wordBarRoutine_) StopRoutine(wordBarRoutine_);
    wordBarRoutine_ = StartRoutine(HideWordBarLater());
    if (wordCheckRoutine_) StopRoutine(wordCheckRoutine_);
    wordCheckRoutine_ = StartRoutine(CheckWordCompleteLater());

    LetterSlotController* slot = nullptr;
    // The loop does not stop at a match, so if two slots share an id the last one receives the
    // letter.
    for (const auto& s : listLetterSlotController)
        if (s && s->GetID() == id) slot = s.get();
    if (!slot) {
        engine::Log::Warning("GamePlayCanvasController: no letter slot " + std::to_string(id));
        return;
    }
    engine::Ref<LetterSlotController> slotRef(slot);
    // The slot shows its letter only on landing. The row may be rebuilt during the flight, so the
    // Ref is tested before use.
    auto land = [slotRef] {
        if (slotRef) slotRef->CheckCollected();
    };
    engine::GameObject* icon = GetFakeObject("LetterFake");
    if (!icon) {
        land();
        return;
    }
    // The picture child shows the letter: its sprite when the library has it, and the letter
    // itself when the icon carries a text.
    if (icon->transform().childCount() > 0)
        if (auto* image = icon->transform().GetChild(0)->gameObject().GetComponent<engine::Image>())
            if (!letterSprite.empty() && engine::SpriteLibrary::Find(letterSprite))
                image->sprite = letterSprite;
    // Inactive children are searched too. A reused icon still holds its previous letter, so the
    // text is set on every flight.
    if (auto* text = icon->GetComponentInChildren<engine::Text>(true))
        text->text = std::string(1, slot->info().letter);
    PlaceIcon(*icon, WorldToLocal(startWorld, bar->gameObject()));
    // Slot and icon are children of the bar with centred anchors, so the slot's position serves as
    // the target without conversion.
    const glm::vec2 target =
        slot->gameObject().GetComponent<engine::RectTransform>()
            ? slot->gameObject().GetComponent<engine::RectTransform>()->anchoredPosition
            : glm::vec2{0.0f, 0.0f};
    FlyIcon(*icon, target, std::move(land));
}

}  // namespace game
