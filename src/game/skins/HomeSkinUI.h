#pragma once
// The home skin panel: a singleton of the home scene, on the home page. It shows the fire boy
// and the ice girl big in the skin `index`, with arrows to browse the 27 skins and the buttons
// that wear, try, get or buy the skin shown. It also ends a try when the home comes back, keeps
// the skin shop's notification dot, plays the first-time hands of the home buttons and the win
// poses after a won level.
//
// Enabling the panel (each time the home page shows it):
//   1. skin 0 is owned ("Skin0" = 1);
//   2. the listeners: UpdateShopSkin -> index = SelectedSkin, re-check, notification;
//      UpdateCoin -> notification (removed again when the panel is disabled);
//   3. the end of a try: LastSelectedSkin != 100 -> SelectedSkin = LastSelectedSkin and
//      LastSelectedSkin = 100;
//   4. index = SelectedSkin; re-check; notification;
//   5. 1 s later, after a won level (MainMenuManager::isWin) only, the win poses: the boy plays
//      one of boyAnim and the girl one of girlAnim, each picked at random, once; the first time
//      either ends both loop "boy_idle" / "girl_idle". The showcase (a RandomAnimPlayer on the
//      previews) is off while they play and on again after, so the heroes never stand still.
//
// Re-check (the buttons for skin `index`, then both previews dressed in it, weapon 0):
//   owned                      select shown unless it is the worn skin; try, get, buy hidden;
//   a rescue skin far enough   get shown; select, try, buy hidden. Far enough: CurrentLevel - 1
//                              >= R, R = 1 for skin 1 and 5p + 5 for the rescue skin at
//                              position p (from 0) of the rescue list;
//   otherwise                  buy and try shown; select and get hidden.
//
// Buttons: Next / Previous step index by one, wrapping over 0..26; Select wears `index`; Try
// asks the rewarded ad TrySkinInHome and, watched, starts a try of `index` (LastSelectedSkin =
// the worn skin when owned, else 0; SelectedSkin = index) and plays the current level; Get asks
// the rewarded ad GetSkinInHome and, watched, owns and wears `index`; Buy shows the premium info
// panel (subInfor, the page "PremiumInfoPage" when the scene has it) for a premium skin, else asks
// the skin shop (page "SkinPage") to open on the coin tab (2) for a coin skin or the rescue tab (1)
// for the others, through skinShopTabIndex, which the shop reads and clears when it opens. Rewarded
// ads go through the home manager (MainMenuManager::AskReward: Request, then Completed or Cancel
// with their placement).
//
// Notification: the dot on the shop button is shown, and skinShopTabIndex = 2, while a coin skin
// is not owned and Gold >= the remote RandomCost (one random draw); otherwise the dot is hidden
// and skinShopTabIndex = -1.
//
// PlayAnimTutorial(n) plays "TutorialBtn_Show" on the hand of the spin button (1), the gifts
// button (2) or the arena button (3), showing it; the home manager's hands come here.
// SetInteractShopButton(set) makes the home's coin and heart shop buttons clickable or not
// (the skin shop's random draw locks them).
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/time/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiClipPlayer.h"
#include "game/core/EventDispatcherExtension.h"
#include "game/core/RewardID.h"
#include "game/core/Singleton.h"

namespace game {

class BackKeyController;
class UIManager;
class UIPanel;

class HomeSkinUI : public Singleton<HomeSkinUI>, public EventDispatcherExtension<HomeSkinUI> {
public:
    static constexpr int kSkinCount = 27;
    static constexpr int kNoTryPending = 100;  // LastSelectedSkin when no try is pending
    static constexpr int kRescueTab = 1, kCoinTab = 2, kNoTab = -1;
    static constexpr std::string_view kSkinPage = "SkinPage";
    static constexpr std::string_view kPremiumInfoPage = "PremiumInfoPage";
    static constexpr float kWinPoseDelay = 1.0f;

    // The shop tab the skin shop opens on next (kNoTab: its own choice); the shop clears it.
    static inline int skinShopTabIndex = kNoTab;

    engine::Ref<engine::SkeletonAnimation> playerFire, playerIce;
    engine::Ref<engine::GameObject> subInfor;  // the premium info panel
    engine::Ref<engine::GameObject> SelectButton, GetButton, TryButton, BuyButton;
    engine::Ref<engine::Button> goldShopButton, heartShopButton;
    int index = 0;
    std::vector<std::string> boyAnim = WinPoses("boy"), girlAnim = WinPoses("girl");
    engine::Ref<engine::GameObject> skinShopNotif;
    engine::Ref<engine::UiClipPlayer> animatorSpin, animatorGifts, animatorArena;
    // The previews' showcase (a RandomAnimPlayer), switched off while the win poses play.
    engine::Ref<engine::Component> showcase;
    // "n / 27" of the skin shown, and the mark of the worn skin.
    engine::Ref<engine::Text> indexText;
    engine::Ref<engine::GameObject> wornMark;

    // "boy_win_1" ... "boy_win_11" (or the girl's).
    static std::vector<std::string> WinPoses(std::string_view who);

    void NextClick();
    void PreviousClick();
    void SelectSkinClick();
    void TryClick();
    void GetClick();
    void BuyClick();
    void PlayAnimTutorial(int n);
    void SetInteractShopButton(bool set);
    void CheckSkinShopNotif();
    // The buttons and the previews for `index`.
    void Recheck();

    // What the panel offers for a skin, by the re-check's rules.
    enum class Offer { Worn, Select, Get, BuyOrTry };
    static Offer OfferFor(int skin);
    // The CurrentLevel from which a rescue skin is offered for an ad (R + 1); -1 for a skin
    // that is not a rescue skin.
    static int RescueAdLevel(int skin);
    // The shop tab a Buy of `skin` asks for.
    static int ShopTabFor(int skin);
    // The try of `skin`; its end (what enabling the panel does, step 3).
    static void StartTry(int skin);
    static void EndTry();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Show(int skin);
    void OnShopSkin(engine::Component* sender, const std::any& param);
    void OnCoin(engine::Component* sender, const std::any& param);
    engine::Routine WinPosesLater();
    void PlayWinPoses();
    void BackToIdle();

    bool posing_ = false;  // the win poses play
};

// A rewarded video for placement id through the home manager (MainMenuManager::AskReward,
// which records it); in a scene without the manager a warning, and onAnswer is not called.
void AskHomeReward(RewardID id, std::function<void(bool)> onAnswer);

// Builds the home skin panel on the home page (`home`, the page's rect, whose panel is
// `homePanel`, under the canvas `root` of `ui`): the heroes in front of the doors, the arrows
// "SkinPreviousButton" / "SkinNextButton", the buttons "SkinSelectButton", "SkinTryButton",
// "SkinGetButton", "SkinBuyButton", the worn mark and the skin counter; the premium info page
// "PremiumInfoPage"; and the new-skin page (BuildNewSkinPage). The arena's tutorial hand
// (arenaHand, may be null) becomes the panel's third hand.
HomeSkinUI& AddHomeSkinScreens(engine::Transform& root, engine::Transform& home, UIManager& ui,
                               UIPanel& homePanel, BackKeyController& back,
                               engine::UiClipPlayer* arenaHand);

}  // namespace game
