#include "game/characters/MagnetItem.h"

#include "engine/physics/Collider2D.h"
#include "engine/scene/GameObject.h"
#include "engine/store/Prefs.h"
#include "game/core/AnalyticsService.h"
#include "game/rewards/PickupRewards.h"

namespace game {

void MagnetItem::Start() {
    if (!isAds && engine::Prefs::Store().GetInt(kFreeKey, 0) == 2) {
        gameObject().SetActive(false);
        return;
    }
    loopAnimation = isAds ? "free" : "collect";
    if (playerSkeleton && playerSkeleton->valid() &&
        playerSkeleton->AnimationDuration(loopAnimation) > 0.0f)
        playerSkeleton->SetAnimation(0, loopAnimation, true);
}

void MagnetItem::OnTriggerEnter2D(engine::Collider2D& other) {
    if (collected_ || !PickupRewards::IsCharacter(other.gameObject())) return;
    PickupRewards::Shot("MagnetCollect");
    if (!isAds) {
        engine::PrefStore& store = engine::Prefs::Store();
        store.SetInt(kFreeKey, store.GetInt(kFreeKey, 0) + 1);
        Collect();
        return;
    }
    PickupRewards::Vibrate();
    AskForAd();
}

void MagnetItem::AskForAd() {
    engine::Ref<MagnetItem> self(this);
    if (PickupRewards::UseAdOfferPanel()) {
        PickupRewards::ShowAdOffer(ItemType::Magnet, 0, [self] {
            PickupRewards::ReleaseControls();
            AnalyticsService::RewardVideoAd(RewardType::Completed, RewardID::MagnetGame);
            if (MagnetItem* magnet = self.get()) magnet->Collect();
        });
        return;
    }
    AnalyticsService::RewardVideoAd(RewardType::Request, RewardID::MagnetGame);
    PickupRewards::ShowReward([self](bool ok) {
        PickupRewards::ReleaseControls();
        if (!ok) {
            AnalyticsService::RewardVideoAd(RewardType::Cancel, RewardID::MagnetGame);
            return;
        }
        AnalyticsService::RewardVideoAd(RewardType::Completed, RewardID::MagnetGame);
        if (MagnetItem* magnet = self.get()) magnet->Collect();
    });
}

void MagnetItem::Collect() {
    if (collected_) return;
    collected_ = true;
    PickupRewards::PayMagnet(transform().position());
    PickupRewards::Vibrate();
    gameObject().SetActive(false);
}

}  // namespace game
