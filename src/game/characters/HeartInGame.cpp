/*
 * Fills in the record that makes the shared pickup behaviour a heart.
 */
#include "game/characters/HeartInGame.h"

#include "game/core/GameConfig.h"
#include "game/level/GamePlayCanvasController.h"

namespace game {

const FreeOrPaidPickup::Kind HeartInGame::kKind = {
    .freeKey = kFreeKey,
    .hideAt = 1,
    .countsUp = false,
    .checkOnEveryEnable = true,
    .releaseOnTouch = true,
    .offer = ItemType::Heart,
    .placement = RewardID::LiveInGame,
    .payment = [] { return RewardPayment{.hearts = GameConfig::HeartAdReward}; },
    .fly =
        [](glm::vec2 at) {
            // Without a live HUD only the icon's flight is skipped; the hearts are credited
            // through payment, not here.
            if (auto* hud = GamePlayCanvasController::LiveInstance()) hud->SetPosHeart(at);
        },
};

}  // namespace game
