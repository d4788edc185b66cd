#pragma once
// The personal shop page of the home scene ("PersonalShopPage"): a popup over the home page
// with the five cards of game::PersonalShopMgr side by side, and the home button that opens it.
//
// Each card "PersonalItem<k>" (k = 0..4) holds, from back to front: the revealed side's parts
// (the two heroes in the card's skin "PersonalHeroes<k>", the progress bar "PersonalBar<k>" with
// its fill "PersonalBarFill<k>" and its text "PersonalProgressText<k>", the ad button
// "PersonalAdsButton<k>" with the "Ad" mark and the get button "PersonalGetButton<k>") and the
// card's image "PersonalCard<k>", a button that turns the card over while it shows its cover. The
// image's first child is the gold ready frame "PersonalCardGlow<k>"; the middle card's image also
// holds the tutorial hand "PersonalCardHand". The close cross "PersonalShopCloseButton" (and the
// back key) brings the home page back.
//
// The home button "PersonalShopButton" (top bar, right of the level) carries the notification
// dot "PersonalShopNotif" with its attention clip.
namespace engine {
class Transform;
}

namespace game {

class BackKeyController;
class PersonalShopMgr;
class UIManager;
class UIPanel;

// Builds the page under `root` (added to ui's pages, leaving homePanel shown behind it), the
// home button under `home`, and the manager on its own object "PersonalShopMgr" (it deals when
// it wakes, at the end of the scene's build).
PersonalShopMgr& BuildPersonalShopPage(engine::Transform& root, engine::Transform& home,
                                       UIManager& ui, UIPanel& homePanel, BackKeyController& back);

}  // namespace game
