#include "game/characters/MagnetItem.h"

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
    .pay = &PickupRewards::PayMagnet,
};

}  // namespace game
