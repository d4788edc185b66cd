/*
 * Drives the home page from its enabling to the next scene load. Enabling draws the labels and
 * starts a short routine that leads to EntryDecision, which either opens one popup or runs
 * HomeSetup; RunEntryDecision repeats that choice until the setup is done. HomeSetup turns the
 * outcome flags of the last run into buttons and banners, then moves CurrentLevel to the level
 * after LevelUnlocked. The ad buttons go through AskReward, and payments go through DeliverReward,
 * whose events make the balance texts redraw from GameConfig.
 */
#include "game/home/MainMenuManager.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include <glm/mat3x3.hpp>  // ParticleEmitter.h uses glm::mat3 without including it
#include "engine/base/Log.h"
#include "engine/content/Translator.h"

#include "engine/render/ParticleEmitter.h"
#include "engine/scene/World.h"
#include "engine/store/Prefs.h"
#include "engine/time/DateClock.h"
#include "engine/time/Time.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiClipPlayer.h"
#include "game/audio/AudioManager.h"
#include "game/core/API.h"
#include "game/core/AnalyticsEvent.h"
#include "game/core/AnalyticsService.h"
#include "game/core/AttributionToken.h"
#include "game/core/GameConfig.h"
#include "game/core/RewardPayment.h"
#include "game/core/SceneIndex.h"
#include "game/core/SceneMgr.h"
#include "game/home/ToastMgr.h"
#include "game/home/UIManager.h"
#include "game/localisation/Languagemanager.h"
#include "game/skins/HomeSkinUI.h"

namespace game {
namespace {

// The fallback is static so that the returned reference stays valid when the scene has no API
// object.
const GameRemote& Remote() {
    static const GameRemote defaults;
    if (API* api = API::InScene()) return api->gameRemote;
    return defaults;
}

bool UseLevelShop() {
    static const SkinShopRemote defaults;
    if (API* api = API::InScene()) return api->skinShopRemote.isUseLevelShop;
    return defaults.isUseLevelShop;
}

void Shot(std::string_view sound) {
    if (AudioManager* audio = AudioManager::InScene()) audio->Shot(sound);
}

}  // namespace

// With isHome true, HomeSetup shows the plain play and level select buttons, and the lottery
// branch of EntryDecision cannot be taken.
void MainMenuManager::ClearRunOutcome() {
    isHome = true;
    isWin = false;
    isChooseLevelSelected = false;
    collectedWinGold = 0;
}

// --- entering the home page -------------------------------------------------------------------

void MainMenuManager::OnEnable() {
    if (AudioManager* audio = AudioManager::InScene()) audio->PlayMusic("BG");
    // Provisional text: HomeSetup replaces it with the level after LevelUnlocked.
    if (levelText) levelText->text = LevelLabel(GameConfig::CurrentLevel());
    if (coinAdsText)
        coinAdsText->text = "+" + std::to_string(static_cast<int>(Remote().RequestCoinCount));
    engine::Time::SetTimeScale(1.0f);
    // Both flags belong to one showing of the page, so enabling it again allows one more setup.
    entered_ = false;
    setupDone_ = false;
    StartRoutine(EnterLater());
    RegisterListener(EventID::UpdateMagnetTime, &MainMenuManager::OnMagnetTime);
    RegisterListener(EventID::UpdateCoin, &MainMenuManager::OnCoin);
    // The events report only later changes, so the current values are drawn once by hand here.
    SetTimeMagnetText();
    DrawBalances();
}

// Mirrors the registrations in OnEnable, so that a page enabled again does not listen twice.
void MainMenuManager::OnDisable() {
    RemoveListener(EventID::UpdateMagnetTime, &MainMenuManager::OnMagnetTime);
    RemoveListener(EventID::UpdateCoin, &MainMenuManager::OnCoin);
}

engine::Routine MainMenuManager::EnterLater() {
    co_await engine::Wait::Seconds(0.2);
    EntryDecision();
}

// Starts the chain from the top, so a cause that still holds, such as a nonzero NewSkinID, opens
// its popup again instead of moving on to the next check.
void MainMenuManager::RunEntryDecision() {
    if (setupDone_) return;  // the home is set up already: a late second close
    EntryDecision();
}

// Prefers a page of the navigation and falls back to the popup object. On false nothing was
// opened, and the caller must run HomeSetup itself or the home would stay without its buttons.
bool MainMenuManager::OpenPopup(std::string_view page, engine::GameObject* popup) {
    UIManager* ui = UIManager::InScene();
    if (ui && ui->FindPage(page)) {
        ui->ShowPage(page);
    } else if (popup) {
        popup->SetActive(true);
    } else {
        engine::Log::Info(std::string("MainMenuManager: no ") + std::string(page) +
                          " in this scene; the home setup runs instead");
        return false;
    }
    // Set only on success; EntryDecision clears it first, so an empty name means the last decision
    // opened no popup.
    openedPopup_ = std::string(page);
    return true;
}

// The order of the checks is their priority: new skin, lottery, daily reward, completed word. Each
// branch returns, so at most one popup opens per call and the home setup waits for a later call.
void MainMenuManager::EntryDecision() {
    entered_ = true;
    openedPopup_.clear();
    const int level = GameConfig::CurrentLevel();
    if (GameConfig::NewSkinID() != 0) {
        if (!OpenPopup(kNewSkinPage, nullptr)) HomeSetup();
        return;
    }
    // Only after a won run: level 12 with isWin set and isHome false qualifies, level 13 does not.
    if (level % 6 == 0 && UseLevelShop() && !isHome && isWin) {
        if (!OpenPopup(kLotteryPage, lotteryPopup.get())) HomeSetup();
        return;
    }
    const int day = GameConfig::Day();
    const int today = engine::DateClock::DayOfYear(engine::DateClock::Now());
    // Days 1 to 6 qualify once the day of the year is past FirstDay: FirstDay 40, today 42 and day
    // 2 open the popup, day 7 does not. Day 0 qualifies from level 7 on.
    if ((GameConfig::FirstDay() < today && day > 0 && day < 7) || (day == 0 && level > 6)) {
        // HomeSetup asks for the banner again, at once if the popup cannot be opened.
        if (API* api = API::InScene()) api->HideBanner();
        if (!OpenPopup(kDailyRewardPage, dailyRewardPopup.get())) HomeSetup();
        return;
    }
    if (isWordComplete) {
        // Cleared before opening, so the next run of the chain passes this branch and reaches the
        // home setup.
        isWordComplete = false;
        if (!OpenPopup(kWordCompletedPage, wordCompletedPopup.get())) HomeSetup();
        return;
    }
    HomeSetup();
    // One step per entry: the first plays the spin hand, the second the gifts hand, the third sets
    // ShowFirstPopup, which ends the sequence. The level tested is the one read before HomeSetup
    // changed CurrentLevel.
    if (level >= 4 && !GameConfig::ShowFirstPopup()) {
        if (!GameConfig::TutorialClickBtnSpin()) {
            PlayHand(1);
            GameConfig::SetTutorialClickBtnSpin(true);
        } else if (!GameConfig::TutorialClickBtnGifts()) {
            PlayHand(2);
            GameConfig::SetTutorialClickBtnGifts(true);
        } else {
            GameConfig::SetShowFirstPopup(true);
        }
    }
}

// --- home setup -------------------------------------------------------------------------------

void MainMenuManager::HomeSetup() {
    // Once per showing: a popup closed twice (a second tap while it leaves) neither reports the
    // level again nor pays its coins twice.
    if (setupDone_) return;
    setupDone_ = true;
    if (API* api = API::InScene()) api->ShowBanner(BannerPosition::Bottom);

    // Read before CurrentLevel is moved on below: the completion events must name the level just
    // played.
    const int level = GameConfig::CurrentLevel();
    if (level > 5) {
        SetShown(arenaButton.get(), true);
        if (!GameConfig::TutorialClickBtnArena()) {
            PlayHand(3);
            GameConfig::SetTutorialClickBtnArena(true);
        }
    } else {
        // Up to level 5 the button shows only if its hand was played before, so a player who
        // returns to level 3 after reaching the arena keeps it.
        SetShown(arenaButton.get(), GameConfig::TutorialClickBtnArena());
    }

    if (isHome) {
        SetShown(playButton.get(), true);
        SetShown(selectLevelBtn.get(), true);
        RestartClip(playButton.get());
    } else {
        SetShown(selectLevelBtn.get(), false);
        if (isChooseLevelSelected) {
            // The flag counts for one return only; the next run is treated as a normal one unless
            // it is set again.
            isChooseLevelSelected = false;
            SetShown(failedObject.get(), false);
            if (isWin) {
                AnalyticsService::LogEvent(AnalyticsEvent::LevelComplete(level));
                // Replaying an old level does not set the player back: with LevelUnlocked 10, a
                // win on level 3 is reported as 3 and CurrentLevel becomes 11.
                GameConfig::SetCurrentLevel(GameConfig::LevelUnlocked() + 1);
                WonLevelPresentation();
            } else {
                SetShown(playButton.get(), true);
                RestartClip(playButton.get());
            }
        } else if (isWin) {
            AnalyticsService::LogEvent(AnalyticsEvent::LevelComplete(level));
            // Level 1 sends no attribution event, and neither does a level for which
            // LevelCompleted gives no token.
            if (level != 1) {
                if (auto token = AttributionToken::LevelCompleted(level))
                    AnalyticsService::TrackAttributionEvent(*token);
            }
            WonLevelPresentation();
            SetShown(failedObject.get(), false);
        } else {
            SetShown(completedObjects.get(), false);
            SetShown(failedObject.get(), true);
            PlacePlayButton(kPlaySideX, kPlayRowY);
            SetShown(playButton.get(), true);
        }
    }

    // The header and the play button name the same level: the one Play starts.
    const int next = GameConfig::LevelUnlocked() + 1;
    // LevelUnlocked is the highest level done, so with 7 done the button names level 8 and the
    // header pads it to 08.
    if (playButtonText)
        playButtonText->text = engine::Translator::Format(kLevelKey, {std::to_string(next)});
    if (levelText) levelText->text = LevelLabel(next);
    // Must come after the reads of the played level above and before Recheck. PlayGame and
    // SkipLevelAds work on this value.
    GameConfig::SetCurrentLevel(next);
    // The skin panel's offers depend on CurrentLevel (a rescue skin for an ad).
    if (HomeSkinUI* panel = HomeSkinUI::InScene()) panel->Recheck();
}

// Above the threshold the double offer stays up and the play button is shown after 3 seconds;
// otherwise the offer is hidden and the buttons show at once. A win of 50 above the threshold
// offers "+ 100".
void MainMenuManager::WonLevelPresentation() {
    const int coins = collectedWinGold;
    if (coins > kDoubleRewardThreshold) {
        if (doubleRewardText) doubleRewardText->text = "+ " + std::to_string(2 * coins);
        PlacePlayButton(kPlaySideX, kPlayRowY);
        StartRoutine(ShowPlayLater(3.0f));
    } else {
        SetShown(doubleReward.get(), false);
        SetShown(playButton.get(), true);
        SetShown(selectLevelBtn.get(), true);
    }
    SetShown(completedObjects.get(), true);
    // Has to follow the visibility changes, because RestartClip ignores an object that is not
    // active in the hierarchy.
    RestartClip(doubleReward.get());
    // The amount is passed by value, so clearing collectedWinGold during the wait does not change
    // what is paid.
    StartRoutine(CelebrateLater(1.0f, coins));
}

engine::Routine MainMenuManager::ShowPlayLater(float seconds) {
    co_await engine::Wait::Seconds(seconds);
    SetShown(playButton.get(), true);
}

engine::Routine MainMenuManager::CelebrateLater(float seconds, int coins) {
    co_await engine::Wait::Seconds(seconds);
    // A win without coins skips the payment and its event but still gets the sound and confetti.
    if (coins > 0) DeliverReward(RewardKind::Coin, coins);
    Shot("Win");
    if (engine::GameObject* c = confetti.get()) {
        c->SetActive(true);
        for (auto* emitter : c->GetComponentsInChildren<engine::ParticleEmitter>())
            emitter->Play();
    }
    // HomeSetup has normally moved CurrentLevel on by now: after winning level 9 as the newest
    // level the value tested is 10, and the rating is requested.
    if (!GameConfig::Rated() && GameConfig::CurrentLevel() % 5 == 0) {
        if (API* api = API::InScene()) api->RequestReview();
    }
}

// --- rewards ----------------------------------------------------------------------------------

void MainMenuManager::DeliverReward(RewardKind kind, int count) {
    // A set hook replaces the payment completely: no balance is written and no event is posted
    // here, so the hook has to do both.
    if (deliverReward) {
        deliverReward(kind, count);
        return;
    }
    switch (kind) {
        case RewardKind::Coin:
            // The balance is stored before the event is posted, because the listeners redraw from
            // GameConfig and not from the event.
            GameConfig::SetGold(GameConfig::Gold() + static_cast<float>(count));
            LogShownPaid(GameConfig::Key::Gold, static_cast<float>(count), GameConfig::Gold());
            PostEvent(EventID::UpdateCoin);
            break;
        case RewardKind::Heart:
            GameConfig::SetHeart(GameConfig::Heart() + static_cast<float>(count));
            LogShownPaid(GameConfig::Key::Heart, static_cast<float>(count), GameConfig::Heart());
            // Hearts share the coin event, since DrawBalances draws both texts and listens to that
            // event alone.
            PostEvent(EventID::UpdateCoin);
            break;
        case RewardKind::Magnet:
            // The time is added to what is left, in seconds, the unit MagnetTimeText expects.
            GameConfig::SetMagnetTime(GameConfig::MagnetTime() + static_cast<float>(count));
            LogShownPaid(GameConfig::Key::MagnetTime, static_cast<float>(count),
                         GameConfig::MagnetTime());
            PostEvent(EventID::UpdateMagnetTime);
            break;
    }
}

// Reports the request, then wraps onAnswer so that the count of awaited answers and the analytics
// are handled in one place. The service must call the answer exactly once, or awaitedAnswers_ no
// longer matches the open requests.
void MainMenuManager::AskReward(RewardID id, Answer onAnswer, bool recordAnswer) {
    AnalyticsService::RewardVideoAd(RewardType::Request, id);
    ++awaitedAnswers_;
    auto answer = [self = engine::Ref<MainMenuManager>(this), id, recordAnswer,
                   onAnswer = std::move(onAnswer)](bool ok) {
        // Counted down before onAnswer runs, so a handler that asks for another ad or leaves the
        // scene finds this answer already received.
        if (MainMenuManager* home = self.get()) --home->awaitedAnswers_;
        if (recordAnswer)
            AnalyticsService::RewardVideoAd(ok ? RewardType::Completed : RewardType::Cancel, id);
        onAnswer(ok);
    };
    // The hook, when set, takes precedence over the service facade.
    if (showReward) {
        showReward(std::move(answer));
    } else if (API* api = API::InScene()) {
        api->ShowReward(std::move(answer));
    } else {
        engine::Log::Warning("MainMenuManager: no service facade in this scene; no rewarded ad");
        // Answered at once, inside this call, so the count goes back down and the handler hears a
        // refusal.
        answer(false);
    }
}

// Answers arrive later (the ad closes), maybe after the scene is gone: each one checks that
// this manager still lives before touching the screen.
void MainMenuManager::GetCoinsAds() {
    engine::Ref<MainMenuManager> self(this);
    AskReward(RewardID::CoinInHome, [self](bool ok) {
        if (ok && self)
            self->DeliverReward(RewardKind::Coin, static_cast<int>(Remote().RequestCoinCount));
    });
}

void MainMenuManager::GetHeartAds() {
    engine::Ref<MainMenuManager> self(this);
    AskReward(RewardID::LiveInHome, [self](bool ok) {
        if (ok && self) self->DeliverReward(RewardKind::Heart, GameConfig::HeartAdReward);
    });
}

// Takes two ads: the first answer only leads to the second request, and refusing either one pays
// nothing. The final false keeps the first answer out of the analytics, though its request is
// reported.
void MainMenuManager::GetMagnetAds() {
    engine::Ref<MainMenuManager> self(this);
    AskReward(
        RewardID::MagnetInHome,
        [self](bool first) {
            if (!first || !self) return;
            self->AskReward(RewardID::MagnetInHome, [self](bool second) {
                if (second && self)
                    self->DeliverReward(RewardKind::Magnet, static_cast<int>(Remote().MagnetTime));
            });
        },
        false);
}

void MainMenuManager::SkipLevelAds() {
    if (!CanLeave()) return;
    engine::Ref<MainMenuManager> self(this);
    AskReward(RewardID::SkipInHome, [self](bool ok) {
        if (!ok) return;
        const int level = GameConfig::CurrentLevel();
        AnalyticsService::LogEvent(AnalyticsEvent::LevelComplete(level));
        // Progress is stored even if the manager is gone; only PlayGame needs it. Skipping level 7
        // with 6 unlocked gives unlocked 7 and current 8, while max keeps a higher value from
        // dropping.
        GameConfig::SetLevelUnlocked(std::max(GameConfig::LevelUnlocked(), level));
        GameConfig::SetCurrentLevel(level + 1);
        if (self) self->PlayGame();
    });
}

void MainMenuManager::DoubleRewardAds() {
    engine::Ref<MainMenuManager> self(this);
    AskReward(RewardID::X2Bonus, [self](bool ok) {
        if (!ok || !self) return;
        // Placed before RestartClip, so that the clip starts with the new rest position.
        self->PlacePlayButton(kPlayDoubledX, kPlayRowY);
        SetShown(self->playButton.get(), true);
        self->RestartClip(self->playButton.get());
        SetShown(self->tapToPlayButton.get(), false);
        SetShown(self->doubleReward.get(), false);
        // Pays the offered amount on top of what CelebrateLater pays: a win of 50 brings 50 there
        // and 100 here.
        self->DeliverReward(RewardKind::Coin, 2 * collectedWinGold);
    });
}

// --- other buttons ----------------------------------------------------------------------------

void MainMenuManager::PlayGame() {
    // Checked before isHome changes, so a refused tap leaves the run state as it was.
    if (!CanLeave()) return;
    isHome = false;
    const int level = GameConfig::CurrentLevel();
    if (level > kLastLevel) {
        if (ToastMgr* toast = ToastMgr::InScene())
            toast->Show(std::string(Languagemanager::Key::ComingSoon));
        else
            engine::Log::Info("MainMenuManager: every level is played; no toast in this scene");
        return;
    }
    // Level scenes follow the home scene at build index 1, so level 1 is index 2.
    SceneMgr::LoadScene(level + 1, "");
}

void MainMenuManager::PlayStickClashMode() {
    if (!CanLeave()) return;
    isHome = false;
    engine::Prefs::Store().SetInt(GameConfig::OtherKey::ArenaPlayed, 1);
    SceneMgr::LoadSceneWithName(kArenaSceneName);
}

void MainMenuManager::SelectLevelButtonClick() {
    if (UIManager* ui = UIManager::InScene()) ui->ShowPage(kSelectLevelPage);
}

void MainMenuManager::OpenURL(const std::string& url) {
    if (url.empty()) {
        engine::Log::Warning("MainMenuManager: the link button has no link");
        return;
    }
    // A missing hook and a hook that returns false are treated alike: a warning and no further
    // action.
    if (!UIManager::openUrl || !UIManager::openUrl(url))
        engine::Log::Warning("MainMenuManager: could not open " + url);
}

void MainMenuManager::SettingButton() {
    Shot("button");
    if (UIManager* ui = UIManager::InScene()) ui->ShowPage(kSettingPage);
    // The page opens with its popup up, also after the popup was closed.
    SetShown(settingPopup.get(), true);
}

void MainMenuManager::OpenSettingPopup() {
    Shot("Click");
    SetShown(settingPopup.get(), true);
}

void MainMenuManager::CloseSettingPopup() {
    Shot("Click");
    SetShown(settingPopup.get(), false);
}

// --- small pieces -----------------------------------------------------------------------------

void MainMenuManager::PlayHand(int hand) {
    // The callers here pass 1 for the spin button, 2 for the gifts button and 3 for the arena
    // button.
    if (HomeSkinUI* panel = HomeSkinUI::InScene())
        panel->PlayAnimTutorial(hand);
    else
        engine::Log::Info("MainMenuManager: no home skin panel in this scene; no tutorial hand");
}

void MainMenuManager::SetTimeMagnetText() {
    if (timeMagnetText) timeMagnetText->text = MagnetTimeText(GameConfig::MagnetTime());
}

// Negative time counts as 0 and fractions are dropped: 125.9 gives 02:05. Minutes do not roll over
// into hours, so 6000 gives 100:00.
std::string MainMenuManager::MagnetTimeText(float seconds) {
    const double t = std::max(0.0, static_cast<double>(seconds));
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%02d:%02d", static_cast<int>(std::floor(t / 60.0)),
                  static_cast<int>(std::floor(std::fmod(t, 60.0))));
    return buffer;
}

// Pads to two digits before the translation: 7 becomes 07, while 12 stays as it is.
std::string MainMenuManager::LevelLabel(int level) {
    return engine::Translator::Format(kLevelKey, {(level < 10 ? "0" : "") + std::to_string(level)});
}

// Does nothing for a null or inactive object, or one without the attention clip, so callers need
// not check.
void MainMenuManager::RestartClip(engine::GameObject* object) {
    if (!object) return;
    if (auto* clips = object->GetComponent<engine::UiClipPlayer>()) {
        if (clips->GetClip(kAttentionClip) && object->activeInHierarchy())
            clips->Play(kAttentionClip);
    }
}

void MainMenuManager::PlacePlayButton(float x, float y) {
    if (!playButton) return;
    // The clip player holds its own rest position, so both are set together; otherwise the clip
    // would still work from the old place.
    if (auto* rt = playButton->GetComponent<engine::RectTransform>()) rt->anchoredPosition = {x, y};
    if (auto* clips = playButton->GetComponent<engine::UiClipPlayer>())
        clips->restPosition = {x, y};
}

// Null is accepted, so a scene may leave out any of these widgets.
void MainMenuManager::SetShown(engine::GameObject* object, bool shown) {
    if (object) object->SetActive(shown);
}

void MainMenuManager::OnMagnetTime(engine::Component*, const std::any&) {
    SetTimeMagnetText();
}

void MainMenuManager::OnCoin(engine::Component*, const std::any&) {
    DrawBalances();
}

// The balances are floats; the cast drops the fraction, so 12.9 shows as 12.
void MainMenuManager::DrawBalances() {
    if (coinText) coinText->text = std::to_string(static_cast<long long>(GameConfig::Gold()));
    if (heartText) heartText->text = std::to_string(static_cast<long long>(GameConfig::Heart()));
}

}  // namespace game
