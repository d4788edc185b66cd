#pragma once
// The skin shop (page "SkinPage" of the home scene), a scene singleton on the page's panel.
//
// Opening the page (the manager enabled): the preview is SelectedSkin, dressed on both preview
// characters and checked as a premium skin; then the tab the home skin panel asked for
// (RequestTab) is selected and the request cleared, or the premium tab when none was asked.
// The chosen tab is not remembered between openings.
//
// SelectTab(tab) shows that tab's tile list and its "on" look, the other two their "off"
// looks, and checks the tab's first skin (FirstSkinOfTab); the coin tab also writes RandomCost
// into skinCostText.
//
// CheckSkin(skin, type) makes the skin the preview: the buttons follow ButtonsFor (below), both
// previews are dressed in it (weapon 0) and UpdateShopSkin is posted, on which the tiles
// redraw. Every change of the worn skin posts UpdateShopSkin as well.
//
// Actions: SelectSkinClick wears the preview (celebration, skin tracking Use). GetAdsClick and
// TryClick ask for a rewarded video (GetSkinInShop, TrySkinInShop: analytics Request, then
// Completed or Cancel; a cancelled video changes nothing else). A watched get-ad gives the
// skin (tracking Get, Use) and wears it. A watched try-ad starts a try: LastSelectedSkin =
// SelectedSkin when that one is owned, else 0; SelectedSkin = the tried skin (still not
// owned); tracking Try, Use; then the current level starts (MainMenuManager::PlayGame). The
// home skin panel puts the owned skin back on the next time it opens.
//
// The random draw (StartRandom), for RandomCost coins, gives one of the coin skins not owned:
//   1. nothing while a draw runs, nor when every coin skin is owned (nothing to give);
//   2. analytics button click (SkinShop, RequestRandom); skinCoinsAvailable = CoinSkinsNotOwned;
//   3. too few coins: the coin request popup opens and nothing is paid;
//   4. the shop locks: the home's coin and heart buttons and the close button stop taking
//      clicks, the random, try and select buttons hide; Gold - RandomCost, UpdateCoin posted;
//   5. analytics (SkinShop, StartRandom); randoming; R = 20..39 flashes drawn;
//   6. with one skin left it is the result at once; otherwise R flashes 0.2 s apart in real
//      time, each previewing a not-owned coin skin at random ("RandomSFX" when it differs
//      from the one before, UpdateShopSkin so that the tiles move their highlight); the last
//      flash is the result;
//   7. the shop unlocks; "Win"; celebration; the result is owned, worn and checked as a coin
//      skin; UpdateShopSkin; the draw is over.
// A draw is paid before it shows anything, so one cut short (the page or the scene switched
// off mid-draw) still gives its result at once.
//
// Celebration: "Yeah"; the previews' showcase animator (game::RandomAnimPlayer) off,
// "boy_idle" / "girl_idle" looping on the previews, the animator back on 5 s later (or when the
// page opens again, should it close before).
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/render/Color.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/time/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/EventDispatcherExtension.h"
#include "game/core/Singleton.h"
#include "game/home/RandomAnimPlayer.h"
#include "game/skins/SkinCatalogue.h"

namespace game {

class SkinShopItem;

// One look of an image: its sprite (none: a flat shape) and colour.
struct ImageLook {
    std::string sprite;
    engine::Color color = engine::Color::White();
    void ApplyTo(engine::Image& image) const {
        image.sprite = sprite;
        image.color = color;
    }
};

// Which of the shop's buttons a check shows.
struct ShopButtons {
    bool random = false;
    bool tryAd = false;
    bool select = false;
    bool getAd = false;
    bool premiumInfo = false;
    bool selectedLabel = false;  // the select button reads "Selected" (else "Select")
    bool selectedLook = false;   // ... and takes selectedSprite (else selectSprite)
    bool operator==(const ShopButtons&) const = default;
};

class SkinShopMgr : public Singleton<SkinShopMgr>, public EventDispatcherExtension<SkinShopMgr> {
public:
    static constexpr std::string_view kPage = "SkinPage";
    static constexpr float kFlashSeconds = 0.2f;
    static constexpr int kMinFlashes = 20, kMaxFlashes = 39;
    static constexpr float kCelebrationSeconds = 5.0f;

    // Asks the next opening for a tab (0 premium, 1 rescue, 2 coin): the request is the home
    // skin panel's HomeSkinUI::skinShopTabIndex, read and cleared as the page opens (before
    // the opening's own checks post UpdateShopSkin, on which the panel rewrites it).
    static void RequestTab(int tab);

    // The buttons of a check. Premium: select when owned, else try; the premium info button
    // always (it tells how premium skins are won). Rescue: select when owned; else the ad when
    // LevelUnlocked has reached the skin's rescue level, try before that. Coin: select when
    // owned, else try; random while a coin skin is not owned. The select button reads
    // "Selected" on the worn skin; it takes the selected look then, and on the coin tab always
    // once every coin skin is owned.
    static ShopButtons ButtonsFor(SkinShopType type, bool owned, bool worn, bool rescueReached,
                                  bool coinSkinLeft);

    // What the text under the preview says of a skin: nothing once it is owned; a premium skin
    // is won with rewards, a rescue skin is freed in its rescue level ("Free them in level
    // 15"), a coin skin comes out of the random draw. In the player's language.
    static std::string InfoText(int skin, SkinShopType type, bool owned);

    engine::Ref<engine::Button> buyRandomButton, tryButton, selectButton, getAdsButton,
        getPremiumButton, closeSkinShopPopupButton;
    ImageLook selectedSprite, selectSprite;
    engine::Ref<engine::GameObject> premiumScroll, rescueScroll, coinScroll;
    engine::Ref<engine::GameObject> premiumTabOn, premiumTabOff, rescueTabOn, rescueTabOff,
        coinTabOn, coinTabOff;
    engine::Ref<engine::SkeletonAnimation> playerFire, playerIce;
    engine::Ref<engine::Text> skinCostText;
    int skinIndex = 0;
    SkinShopType skinShopType = SkinShopType::Premium;
    bool randoming = false;
    engine::Ref<engine::GameObject> coinRequest;
    std::vector<engine::Ref<SkinShopItem>> skinShopItems;
    std::vector<int> skinCoinsAvailable;
    engine::Ref<engine::GameObject> premiumInfo;
    engine::Ref<RandomAnimPlayer> randomAnimPlayer;
    bool justSet = false;
    int lastIndex = 0;
    // The home page's coin and heart buttons, locked during a draw.
    engine::Ref<engine::Button> homeCoinButton, homeHeartButton;
    // Under the preview: how the previewed skin is obtained (InfoText), redrawn by each check.
    engine::Ref<engine::Text> skinInfoText;
    // The shop's coin balance, redrawn on UpdateCoin.
    engine::Ref<engine::Text> coinText;
    // How the coin request popup opens (the home binds its page); unbound: coinRequest shown.
    std::function<void()> openCoinRequest;

    void SelectTab(int tab);
    void Close();
    void SelectSkinClick();
    void GetAdsClick();
    void TryClick();
    void StartRandom();
    void OpenPremiumInfo();
    void ClosePremiumInfo();
    void CheckSkin(int skin, SkinShopType type);
    // The tab shown: 0..2.
    int currentTab() const { return static_cast<int>(skinShopType); }
    // The flashes the running (or last) draw showed, in order; the last one is its result.
    const std::vector<int>& drawFlashes() const { return flashes_; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Celebrate();
    void Wear(int skin);
    void Dress(int skin);
    void Lock(bool locked);
    ShopButtons CurrentButtons() const;
    void DrawCoins();
    void OnCoin(engine::Component* sender, const std::any& param);
    void FinishDraw(bool celebrate);
    static void SetShown(engine::Component* c, bool shown);
    engine::Routine DrawFlashes();
    engine::Routine ShowcaseLater();

    std::vector<int> flashes_;
    engine::RoutineId drawRoutine_ = 0, showcaseRoutine_ = 0;
};

}  // namespace game
