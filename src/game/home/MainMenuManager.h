#pragma once
// The home screen's manager: a scene singleton of the home scene (build index 1).
//
// How the home scene was reached is told by the statics below, set by the scene that loads
// home: isHome (no level ended: start-up, the home buttons of a level and of the arena, a level
// that has no map), isWin (the level just ended was won), isChooseLevelSelected (that level was
// a replay chosen from the level list), isWordComplete (the word completion popup is pending)
// and collectedWinGold (coins collected in the won level, not paid yet). They start as a plain
// arrival (isHome): a game that has played no level shows no result at home. A level run
// clears them when it starts (game::GameManager) and sets them as it ends; ClearRunOutcome
// makes the next home visit a plain arrival again. The manager never clears isHome or isWin.
//
// Entering the home page (each time the manager is enabled): the music "BG"; levelText =
// "Level " + CurrentLevel with two digits at least ("Level 07"; the word through the
// language table, text "Level {0}"); coinAdsText = "+" +
// RequestCoinCount; time scale 1; the magnet time drawn and redrawn on UpdateMagnetTime (and
// the balances on UpdateCoin); 0.2 s later the entry decision, the first rule that applies:
//   1. NewSkinID != 0: the new-skin popup (page "NewSkinPage"); its close runs the decision
//      again (RunEntryDecision);
//   2. CurrentLevel a multiple of 6, the skin shop's isUseLevelShop on, !isHome and isWin: the
//      lottery popup; its close runs the home setup (HomeSetup);
//   3. (FirstDay < today's day of the year and 0 < Day < 7) or (Day == 0 and CurrentLevel > 6):
//      the banner is hidden and the daily reward popup opens; its close runs the home setup;
//   4. isWordComplete: the flag is cleared and the word completion popup opens; its no-thanks
//      button runs the home setup;
//   5. the home setup, then, when CurrentLevel (before the setup) >= 4 and ShowFirstPopup is
//      off, one first-time hand per visit: the spin hand (TutorialClickBtnSpin), else the gifts
//      hand (TutorialClickBtnGifts), else ShowFirstPopup is set.
// A popup opens by its page (kNewSkinPage, kLotteryPage, ...) when the scene's UIManager has
// that page, else by its popup object when one is set. A scene without the popup (neither)
// still applies the rule's own effects (banner hidden, word flag cleared) and then runs the
// home setup in the popup's place, so the player is never left on an empty screen; a log line
// names the missing popup. (The new-skin rule cannot run the decision again without its popup:
// NewSkinID stays set, so it goes on to the home setup directly.) The scenes of the game always
// have the page "NewSkinPage"; its close declines the offer (NewSkinID = 0) before it runs the
// decision again.
//
// Home setup: the bottom banner; the arena button (shown when CurrentLevel > 5, with its hand
// the first time, TutorialClickBtnArena; at 5 or less only once that flag is set); then:
//   isHome                 play and level-list buttons shown, the play button's clip restarted;
//   isChooseLevelSelected  the flag cleared, the failed banner hidden; won: "Lv_Com" +
//                          CurrentLevel, CurrentLevel = LevelUnlocked + 1, the won-level
//                          presentation; lost: the play button shown and its clip restarted;
//   isWin                  "Lv_Com" + CurrentLevel, the milestone attribution events of levels
//                          5, 10, ..., 30, the won-level presentation, the failed banner hidden;
//   lost                   completed banner hidden, failed banner shown, the play button at
//                          (-410, 85) and shown;
// the level-list button is hidden whenever a level just ended. Last, the play button's label =
// "Level " + (LevelUnlocked + 1), levelText names the same level ("Level 04"), and
// CurrentLevel = LevelUnlocked + 1; the home skin panel then re-checks its buttons for it.
//
// Won-level presentation, N = collectedWinGold: N > 900: the double-reward text "+ " + 2N and
// the play button moved to (-410, 85) and shown 3 s later; N <= 900: the double-reward button
// hidden, play and level-list buttons shown at once. The completed banner is shown and the
// double-reward clip restarted. 1 s later: N > 0 pays N coins, the sound "Win", the confetti,
// and a review request when the game is not rated and CurrentLevel is a multiple of 5.
//
// The settings button plays "button", shows "SettingPage" and puts its popup (settingPopup) up;
// the popup's open and close play "Click" and show or hide it.
//
// Rewards are paid through deliverReward (the flying reward icons bind it); unbound, the
// amount goes into the profile at once and UpdateCoin (coins, hearts) or UpdateMagnetTime
// (magnet seconds) is posted.
//
// Rewarded ads go through showReward (unbound: API::ShowReward of the service facade; with no
// facade in the scene the answer is no). Each records Request with its placement, then
// Completed and pays, or Cancel and pays nothing; the magnet asks two ads in a row and only
// the second records Completed or Cancel.
#include <functional>
#include <string>
#include <string_view>

#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/time/Routine.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiClipPlayer.h"
#include "game/core/EventDispatcherExtension.h"
#include "game/core/RewardID.h"
#include "game/core/Singleton.h"

namespace game {

class MainMenuManager : public Singleton<MainMenuManager>,
                        public EventDispatcherExtension<MainMenuManager> {
public:
    // How the home scene was reached, set by whoever loads it.
    static inline bool isHome = true, isWin = false, isChooseLevelSelected = false,
                       isWordComplete = false;
    static inline int collectedWinGold = 0;
    // Home is next reached with no level ended: isHome set, isWin and isChooseLevelSelected
    // cleared, no coins to pay. A pending word popup stays pending.
    static void ClearRunOutcome();

    // Pages of the home scene.
    static constexpr std::string_view kHomePage = "HomePage";
    static constexpr std::string_view kSettingPage = "SettingPage";
    static constexpr std::string_view kSelectLevelPage = "SelectLevelPage";
    static constexpr std::string_view kNewSkinPage = "NewSkinPage";
    static constexpr std::string_view kLotteryPage = "LotteryPage";
    static constexpr std::string_view kDailyRewardPage = "DailyRewardPage";
    static constexpr std::string_view kWordCompletedPage = "WordCompletedPage";
    // The clips the manager plays: the hands, the play button's and double reward's attention.
    static constexpr std::string_view kHandClip = "TutorialBtn_Show";
    static constexpr std::string_view kAttentionClip = "Attention";

    // Play-button places (anchored positions).
    static constexpr float kPlaySideX = -410.0f, kPlayDoubledX = -153.0f, kPlayRowY = 85.0f;
    // Above this many coins a won level offers the double reward.
    static constexpr int kDoubleRewardThreshold = 900;
    static constexpr int kLastLevel = 100;
    // The language table's text of the level labels ("Level {0}").
    static constexpr std::string_view kLevelKey = "Level {0}";

    // Scene references, in the order of the rules.
    engine::Ref<engine::GameObject> completedObjects;  // the level-complete banner
    engine::Ref<engine::GameObject> failedObject;      // the level-failed banner
    engine::Ref<engine::GameObject> playButton;
    engine::Ref<engine::GameObject> tapToPlayButton;
    engine::Ref<engine::GameObject> confetti;      // a ParticleEmitter on it (or below)
    engine::Ref<engine::GameObject> doubleReward;  // the double-reward button
    engine::Ref<engine::GameObject> selectLevelBtn;
    engine::Ref<engine::GameObject> dailyRewardPopup;
    engine::Ref<engine::GameObject> lotteryPopup;
    engine::Ref<engine::GameObject> arenaButton;
    engine::Ref<engine::GameObject> wordCompletedPopup;
    engine::Ref<engine::Text> doubleRewardText;
    engine::Ref<engine::Text> levelText;
    engine::Ref<engine::Text> coinAdsText;
    engine::Ref<engine::Text> timeMagnetText;
    // More of the home page: the play button's label, the balances and the settings popup.
    // (The tutorial hands belong to the home skin panel, HomeSkinUI::PlayAnimTutorial.)
    engine::Ref<engine::Text> playButtonText;
    engine::Ref<engine::Text> coinText;
    engine::Ref<engine::Text> heartText;
    engine::Ref<engine::GameObject> settingPopup;

    enum class RewardKind { Heart = 0, Coin = 1, Magnet = 2 };
    using Answer = std::function<void(bool)>;
    static inline std::function<void(RewardKind kind, int count)> deliverReward;
    static inline std::function<void(Answer)> showReward;

    // Button actions of the home page. The ways out of the home (play, the arena, skip a level)
    // do nothing until the entry decision has run, 0.2 s after the home shows: until then the
    // outcome of the level just left (its report, its coins, CurrentLevel = the next level) is
    // not taken in, and a tap would start the old level again and drop it. (Another video asked
    // for meanwhile holds the home and its entry until it closes.)
    void PlayGame();
    void PlayStickClashMode();
    void SelectLevelButtonClick();
    void GetCoinsAds();
    void GetHeartAds();
    void GetMagnetAds();
    void SkipLevelAds();
    void DoubleRewardAds();
    void OpenURL(const std::string& url);
    void SettingButton();
    void OpenSettingPopup();
    void CloseSettingPopup();

    // What the popups call when they close.
    void RunEntryDecision();
    void HomeSetup();

    // The hands: 1 spin, 2 gifts, 3 arena, played by the home skin panel.
    void PlayHand(int hand);
    void SetTimeMagnetText();
    // "{0:00}:{1:00}" of whole minutes and seconds: 90 -> "01:30".
    static std::string MagnetTimeText(float seconds);
    // "Level 07", "Level 12" (the text "Level {0}" of the language table).
    static std::string LevelLabel(int level);
    // Pays through deliverReward (see above).
    void DeliverReward(RewardKind kind, int count);
    // A rewarded video of the home (the home's own buttons, the skin shop, the coin request
    // popup): records Request with the placement, then, when recordAnswer, Completed or Cancel,
    // and calls onAnswer. While it is on screen the home is not left (CanLeave).
    void AskReward(RewardID id, Answer onAnswer, bool recordAnswer = true);

    // Whether the entry decision has run since the home showed: until it has, the level just
    // left is not taken in yet (its win reported and paid), so no way out of the home is taken.
    bool entered() const { return entered_; }
    // Whether a way out of the home (play, the arena, a skip) may be taken: the entry decision
    // has run and no rewarded video the home asked for is still on screen (its answer, a skip
    // or a payment, would land on the scene the player went to).
    bool CanLeave() const { return entered_ && awaitedAnswers_ == 0; }
    // The popup the last entry decision opened ("" for the home setup).
    const std::string& openedPopup() const { return openedPopup_; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void EntryDecision();
    bool OpenPopup(std::string_view page, engine::GameObject* popup);
    void WonLevelPresentation();
    void RestartClip(engine::GameObject* object);
    void PlacePlayButton(float x, float y);
    static void SetShown(engine::GameObject* object, bool shown);
    void OnMagnetTime(engine::Component* sender, const std::any& param);
    void OnCoin(engine::Component* sender, const std::any& param);
    void DrawBalances();
    engine::Routine EnterLater();
    engine::Routine ShowPlayLater(float seconds);
    engine::Routine CelebrateLater(float seconds, int coins);

    std::string openedPopup_;
    bool entered_ = false;    // the entry decision has run since the home showed
    bool setupDone_ = false;  // the home setup has run since the home showed
    int awaitedAnswers_ = 0;  // rewarded videos asked for and not answered yet
};

}  // namespace game
