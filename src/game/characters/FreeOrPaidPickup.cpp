#include "game/characters/FreeOrPaidPickup.h"

#include "engine/physics/Collider2D.h"
#include "engine/scene/GameObject.h"
#include "engine/store/Prefs.h"
#include "game/rewards/PickupRewards.h"

namespace game {

void FreeOrPaidPickup::OnEnable() {
    if (kind_.checkOnEveryEnable) Offer();
}

void FreeOrPaidPickup::Start() {
    if (!kind_.checkOnEveryEnable) Offer();
}

void FreeOrPaidPickup::Offer() {
    if (!isAds && engine::Prefs::Store().GetInt(kind_.freeKey, 0) == kind_.hideAt) {
        gameObject().SetActive(false);
        return;
    }
    loopAnimation = isAds ? "free" : "collect";
    if (playerSkeleton && playerSkeleton->valid() &&
        playerSkeleton->AnimationDuration(loopAnimation) > 0.0f)
        playerSkeleton->SetAnimation(0, loopAnimation, true);
}

void FreeOrPaidPickup::OnTriggerEnter2D(engine::Collider2D& other) {
    if (collected_ || !PickupRewards::IsCharacter(other.gameObject())) return;
    PickupRewards::Shot("MagnetCollect");
    if (!isAds) {
        engine::PrefStore& store = engine::Prefs::Store();
        store.SetInt(kind_.freeKey,
                     kind_.countsUp ? store.GetInt(kind_.freeKey, 0) + 1 : kind_.hideAt);
        kind_.payment().Credit();
        Collect();
        return;
    }
    if (kind_.releaseOnTouch) PickupRewards::ReleaseControls();
    PickupRewards::Vibrate();
    AskForAd();
}

// The facade credits the payment; the answers hold nothing of the scene but the pickup's weak
// reference, so they run the same when the pickup (or its whole level) is gone. Releasing the
// controls touches neither the pickup, the profile nor the analytics, so it is done first on
// every answer.
void FreeOrPaidPickup::AskForAd() {
    engine::Ref<FreeOrPaidPickup> self(this);
    const RewardID placement = kind_.placement;
    const RewardPayment payment = kind_.payment();
    if (PickupRewards::UseAdOfferPanel()) {
        PickupRewards::ShowAdOffer(kind_.offer, 0, payment, [self, placement] {
            PickupRewards::ReleaseControls();
            AnalyticsService::RewardVideoAd(RewardType::Completed, placement);
            if (FreeOrPaidPickup* pickup = self.get()) pickup->Collect();
        });
        return;
    }
    AnalyticsService::RewardVideoAd(RewardType::Request, placement);
    PickupRewards::ShowReward(payment, [self, placement](bool ok) {
        PickupRewards::ReleaseControls();
        AnalyticsService::RewardVideoAd(ok ? RewardType::Completed : RewardType::Cancel, placement);
        if (FreeOrPaidPickup* pickup = self.get(); ok && pickup) pickup->Collect();
    });
}

void FreeOrPaidPickup::Collect() {
    if (collected_) return;
    collected_ = true;
    kind_.fly(transform().position());
    PickupRewards::Vibrate();
    gameObject().SetActive(false);
}

}  // namespace game
