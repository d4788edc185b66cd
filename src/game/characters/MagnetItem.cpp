#include "game/characters/MagnetItem.h"

#include "game/level/GamePlayCanvasController.h"
#include "game/rewards/PickupRewards.h"

namespace game {

const FreeOrPaidPickup::Kind MagnetItem::kKind = {
    .freeKey = kFreeKey,
    .hideAt = 2,
    .countsUp = true,
    .checkOnEveryEnable = false,
    .releaseOnTouch = false,
    .offer = ItemType::Magnet,
    .placement = RewardID::MagnetGame,
    .payment = [] { return RewardPayment{.magnetSeconds = PickupRewards::RemoteMagnetTime()}; },
    // The icon's arrival starts the magnet timer; without a HUD the time is only stored.
    .fly =
        [](glm::vec2 at) {
            if (auto* hud = GamePlayCanvasController::LiveInstance()) hud->SetPosMagnet(at);
        },
};

}  // namespace game
