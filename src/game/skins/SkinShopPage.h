#pragma once
// The skin shop page ("SkinPage") of the home scene, a popup over the home page, and the coin
// request popup it opens when the player is short of coins (game::CoinRequestUI).
//
// The card "SkinShopPopup": the title "Skins", the shop's coin balance ("SkinShopCoinText") at
// its upper left and the close cross ("SkinShopCloseButton", also the back key) at its upper
// right. Left: the preview stage ("SkinPreviewStage") with the fire boy and the ice girl large,
// the line "SkinInfoText" under it and the action buttons: "SkinSelectButton" (Select /
// Selected), "SkinTryButton" and "SkinGetButton" (rewarded videos), "SkinRandomButton" (its
// price in "SkinCostText") and "SkinPremiumInfoButton", which opens the panel "ShopPremiumInfo"
// telling how premium skins are won. Right: the tabs "PremiumTab", "RescueTab", "CoinTab" (each
// with its "<Tab>On" and "<Tab>Off" looks) over their scrolling tile lists ("PremiumScroll",
// "RescueScroll", "CoinScroll"), one tile "SkinTile<n>" per skin (game::SkinShopItem).
//
// homeCoinButton and homeHeartButton (may be null) are the home's buttons the random draw locks.
namespace engine {
class Button;
class Transform;
}  // namespace engine

namespace game {

class BackKeyController;
class SkinShopMgr;
class UIManager;
class UIPanel;

SkinShopMgr& BuildSkinShopPage(engine::Transform& root, UIManager& ui, UIPanel& homePanel,
                               BackKeyController& back, engine::Button* homeCoinButton,
                               engine::Button* homeHeartButton);

}  // namespace game
