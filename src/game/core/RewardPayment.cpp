#include "game/core/RewardPayment.h"

#include "game/core/EventDispatcher.h"
#include "game/core/EventID.h"
#include "game/core/GameConfig.h"

namespace game {

void RewardPayment::Credit() const {
    if (hearts != 0) {
        GameConfig::SetHeart(GameConfig::Heart() + static_cast<float>(hearts));
        EventDispatcher::PostEvent(nullptr, EventID::UpdateCoin);
    }
    if (magnetSeconds != 0.0f) GameConfig::SetMagnetTime(GameConfig::MagnetTime() + magnetSeconds);
    if (tryOnSkin >= 0) {
        const int selected = GameConfig::SelectedSkin();
        GameConfig::SetLastSelectedSkin(GameConfig::IsUnlockedSkin(selected) ? selected : 0);
        GameConfig::SetSelectedSkin(tryOnSkin);
        EventDispatcher::PostEvent(nullptr, EventID::UpdateShopSkin);
    }
}

}  // namespace game
