#pragma once
// The try-on pickup: a pair of characters in a skin the player does not own. Touched by either
// character it offers a rewarded ad (placement TrySkinInGame, or the ad offer panel for a skin
// when the remote switch UseAdsInGameMessage is on); a watched ad puts that skin on the
// player's characters:
//   LastSelectedSkin := the selected skin when it is owned, else 0; SelectedSkin := skinIndex;
//   UpdateShopSkin is posted (the characters and the shop redress) and the pickup goes.
// The facade makes these profile changes itself when the video was watched (RewardPayment),
// so they happen even when the pickup or its level is gone by then; the pickup only hides.
// A cancelled or failed ad leaves it in place, offered again on the next touch.
//
// When created it dresses the preview pair (boy and girl) in skinIndex and removes itself when
// the skin is the selected one or already owned; otherwise it reports AdsDisplay(TrySkinInGame,
// Game) and loops its "try" animation.
#include "engine/anim/SkeletonAnimation.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/time/Routine.h"

namespace game {

class SkinInGame : public engine::Component {
public:
    // --- scene values ---
    engine::Ref<engine::SkeletonAnimation> itemSkeleton;  // optional: the pickup's own animation
    engine::Ref<engine::SkeletonAnimation> boySkeleton, girlSkeleton;
    int skinIndex = 0;

    // True once the preview pair wears skinIndex.
    bool dressed() const { return dressed_; }

protected:
    void Start() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;

private:
    engine::Routine DressPreviews();
    // After a watched ad (the facade has paid): records Completed, releases the controls and
    // hides the pickup when it still lives (nullptr: gone with its level).
    static void TriedOn(SkinInGame* pickup);
    bool dressed_ = false;
    bool applied_ = false;
};

}  // namespace game
