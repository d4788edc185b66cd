/*
 * Offers a skin to try on in exchange for a watched video. Start rejects a bad index, starts the
 * routine that dresses the preview pair, and hides the pickup when the skin is already available.
 * A character's touch leads to one of two offers, the panel or a direct reward video, and both
 * finish in TriedOn. There `applied_` is set, which ends further offers from this pickup.
 */
#include "game/elements/SkinInGame.h"

#include <string>

#include "engine/anim/Skeleton.h"
#include "engine/base/Log.h"
#include "engine/physics/Collider2D.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Routine.h"
#include "game/core/AnalyticsService.h"
#include "game/core/GameConfig.h"
#include "game/core/RewardPayment.h"
#include "game/rewards/PickupRewards.h"
#include "game/skins/MixSkinManager.h"

namespace game {
namespace {

// The order matters: the skin is put on, the skeleton goes back to its setup pose, and a step of 0
// seconds then updates it without moving its animation on.
void Redress(engine::SkeletonAnimation& ske, int skin, std::string_view part) {
    if (!ske.valid()) return;
    MixSkinManager::Dress(ske, skin, 0, part);
    ske.skeleton()->SetToSetupPose();
    ske.Advance(0.0f);
}

}  // namespace

void SkinInGame::Start() {
    if (skinIndex < 0 || skinIndex >= MixSkinManager::kSkinCount) {
        engine::Log::Warningf("TryOnSkin '{}': skin {} does not exist (0 to {}); it is removed",
                              gameObject().name(), skinIndex, MixSkinManager::kSkinCount - 1);
        gameObject().SetActive(false);
        return;
    }
    StartRoutine(DressPreviews());
    if (skinIndex == GameConfig::SelectedSkin() || GameConfig::IsUnlockedSkin(skinIndex)) {
        gameObject().SetActive(false);
        return;
    }
    AnalyticsService::AdsDisplay(RewardID::TrySkinInGame, ChannelID::Game);
    if (itemSkeleton && itemSkeleton->valid() && itemSkeleton->AnimationDuration("try") > 0.0f) {
        if (auto entry = itemSkeleton->SetAnimation(0, "try", true)) entry->timeScale = 1.0f;
    }
}

engine::Routine SkinInGame::DressPreviews() {
    // Either preview reference may still be empty at Start, so the routine waits for each in turn;
    // while one stays empty, neither character is redressed and `dressed_` stays false.
    if (!boySkeleton)
        co_await engine::Wait::Until([this] { return static_cast<bool>(boySkeleton); });
    if (!girlSkeleton)
        co_await engine::Wait::Until([this] { return static_cast<bool>(girlSkeleton); });
    Redress(*boySkeleton, skinIndex, "boy");
    Redress(*girlSkeleton, skinIndex, "girl");
    engine::Log::Info("yen skin id:" + std::to_string(skinIndex));
    dressed_ = true;
}

// The facade credits the try-on (RewardPayment); the answers keep only a weak reference to
// the pickup, so a video that closes after the level is gone still dresses the player and
// records Completed.
void SkinInGame::OnTriggerEnter2D(engine::Collider2D& other) {
    if (applied_ || !PickupRewards::IsCharacter(other.gameObject())) return;
    PickupRewards::ReleaseControls();
    PickupRewards::Vibrate();
    PickupRewards::Shot("MagnetCollect");
    engine::Ref<SkinInGame> self(this);
    const RewardPayment payment{.tryOnSkin = skinIndex};
    if (PickupRewards::UseAdOfferPanel()) {
        PickupRewards::ShowAdOffer(ItemType::Skin, skinIndex, payment,
                                   [self] { TriedOn(self.get()); });
        return;
    }
    AnalyticsService::RewardVideoAd(RewardType::Request, RewardID::TrySkinInGame);
    PickupRewards::ShowReward(payment, [self](bool ok) {
        // `applied_` is untouched on this path, which is what lets a later touch make the offer
        // again.
        if (!ok) {
            AnalyticsService::RewardVideoAd(RewardType::Cancel, RewardID::TrySkinInGame);
            PickupRewards::ReleaseControls();
            return;
        }
        PickupRewards::Shot("MagnetCollect");
        TriedOn(self.get());
    });
}

void SkinInGame::TriedOn(SkinInGame* pickup) {
    // The flag can be checked only while the pickup lives. With a null pickup the completion is
    // still recorded and the controls are still released, since both come before the second null
    // check.
    if (pickup && pickup->applied_) return;
    AnalyticsService::RewardVideoAd(RewardType::Completed, RewardID::TrySkinInGame);
    PickupRewards::ReleaseControls();
    if (!pickup) return;
    pickup->applied_ = true;
    pickup->gameObject().SetActive(false);
}

}  // namespace game
