#include "game/characters/HeartInGame.h"

#include "game/core/GameConfig.h"
#include "game/level/GamePlayCanvasController.h"
#include "game/rewards/PickupRewards.h"

namespace game {

const FreeOrPaidPickup::Kind HeartInGame::kKind = {
    .freeKey = kFreeKey,
    .hideAt = 1,
    .countsUp = false,
    .checkOnEveryEnable = true,
    .releaseOnTouch = true,
    .offer = ItemType::Heart,
    .placement = RewardID::LiveInGame,
    .pay =
        [](glm::vec2 at) {
            if (auto* hud = GamePlayCanvasController::LiveInstance()) hud->SetPosHeart(at);
            PickupRewards::PayHearts(GameConfig::HeartAdReward);
        },
};

}  // namespace game
