#include "game/characters/HeartInGame.h"

#include "engine/physics/Collider2D.h"
#include "engine/scene/GameObject.h"
#include "engine/store/Prefs.h"
#include "game/core/AnalyticsService.h"
#include "game/core/GameConfig.h"
#include "game/level/GamePlayCanvasController.h"
#include "game/rewards/PickupRewards.h"

namespace game {

void HeartInGame::OnEnable() {
    if (!isAds && engine::Prefs::Store().GetInt(kFreeKey, 0) == 1) {
        gameObject().SetActive(false);
        return;
    }
    loopAnimation = isAds ? "free" : "collect";
    if (playerSkeleton && playerSkeleton->valid() &&
        playerSkeleton->AnimationDuration(loopAnimation) > 0.0f)
        playerSkeleton->SetAnimation(0, loopAnimation, true);
}

void HeartInGame::OnTriggerEnter2D(engine::Collider2D& other) {
    if (collected_ || !PickupRewards::IsCharacter(other.gameObject())) return;
    PickupRewards::Shot("MagnetCollect");
    if (!isAds) {
        engine::Prefs::Store().SetInt(kFreeKey, 1);
        Collect();
        return;
    }
    PickupRewards::ReleaseControls();
    PickupRewards::Vibrate();
    AskForAd();
}

void HeartInGame::AskForAd() {
    engine::Ref<HeartInGame> self(this);
    if (PickupRewards::UseAdOfferPanel()) {
        PickupRewards::ShowAdOffer(ItemType::Heart, 0, [self] {
            AnalyticsService::RewardVideoAd(RewardType::Completed, RewardID::LiveInGame);
            if (HeartInGame* heart = self.get()) heart->Collect();
            PickupRewards::ReleaseControls();
        });
        return;
    }
    AnalyticsService::RewardVideoAd(RewardType::Request, RewardID::LiveInGame);
    PickupRewards::ShowReward([self](bool ok) {
        if (ok) {
            AnalyticsService::RewardVideoAd(RewardType::Completed, RewardID::LiveInGame);
            if (HeartInGame* heart = self.get()) heart->Collect();
        } else {
            AnalyticsService::RewardVideoAd(RewardType::Cancel, RewardID::LiveInGame);
        }
        PickupRewards::ReleaseControls();
    });
}

void HeartInGame::Collect() {
    if (collected_) return;
    collected_ = true;
    const glm::vec2 at = transform().position();
    if (auto* hud = GamePlayCanvasController::LiveInstance()) hud->SetPosHeart(at);
    PickupRewards::PayHearts(GameConfig::HeartAdReward);
    PickupRewards::Vibrate();
    gameObject().SetActive(false);
}

}  // namespace game
