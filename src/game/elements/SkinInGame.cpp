#include "game/elements/SkinInGame.h"

#include <string>

#include "engine/anim/Skeleton.h"
#include "engine/base/Log.h"
#include "engine/physics/Collider2D.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Routine.h"
#include "game/core/AnalyticsService.h"
#include "game/core/EventDispatcher.h"
#include "game/core/EventID.h"
#include "game/core/GameConfig.h"
#include "game/rewards/PickupRewards.h"
#include "game/skins/MixSkinManager.h"

namespace game {
namespace {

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
    if (!boySkeleton)
        co_await engine::Wait::Until([this] { return static_cast<bool>(boySkeleton); });
    if (!girlSkeleton)
        co_await engine::Wait::Until([this] { return static_cast<bool>(girlSkeleton); });
    Redress(*boySkeleton, skinIndex, "boy");
    Redress(*girlSkeleton, skinIndex, "girl");
    engine::Log::Info("yen skin id:" + std::to_string(skinIndex));
    dressed_ = true;
}

void SkinInGame::OnTriggerEnter2D(engine::Collider2D& other) {
    if (applied_ || !PickupRewards::IsCharacter(other.gameObject())) return;
    PickupRewards::ReleaseControls();
    PickupRewards::Vibrate();
    PickupRewards::Shot("MagnetCollect");
    engine::Ref<SkinInGame> self(this);
    if (PickupRewards::UseAdOfferPanel()) {
        PickupRewards::ShowAdOffer(ItemType::Skin, skinIndex, [self] {
            if (SkinInGame* s = self.get()) s->ApplyTryOn();
        });
        return;
    }
    AnalyticsService::RewardVideoAd(RewardType::Request, RewardID::TrySkinInGame);
    PickupRewards::ShowReward([self](bool ok) {
        if (!ok) {
            AnalyticsService::RewardVideoAd(RewardType::Cancel, RewardID::TrySkinInGame);
            PickupRewards::ReleaseControls();
            return;
        }
        PickupRewards::Shot("MagnetCollect");
        if (SkinInGame* s = self.get()) s->ApplyTryOn();
    });
}

void SkinInGame::ApplyTryOn() {
    if (applied_) return;
    applied_ = true;
    AnalyticsService::RewardVideoAd(RewardType::Completed, RewardID::TrySkinInGame);
    const int selected = GameConfig::SelectedSkin();
    GameConfig::SetLastSelectedSkin(GameConfig::IsUnlockedSkin(selected) ? selected : 0);
    GameConfig::SetSelectedSkin(skinIndex);
    PickupRewards::ReleaseControls();
    EventDispatcher::PostEvent(this, EventID::UpdateShopSkin);
    gameObject().SetActive(false);
}

}  // namespace game
