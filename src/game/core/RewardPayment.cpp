/*
 * Adds a reward record to the profile and reports what was paid. Credit treats hearts, magnet time
 * and the skin try-on independently, so one record can carry several. Profile writes come before
 * the log line or event of the same part.
 */
#include "game/core/RewardPayment.h"

#include "engine/base/Log.h"
#include "game/core/EventDispatcher.h"
#include "game/core/EventID.h"
#include "game/core/GameConfig.h"

namespace game {

void LogShownPaid(std::string_view key, float amount, float balance) {
    engine::Log::Infof("Shown paid: {} {:+} ({} {})", key, amount, key, balance);
}

void RewardPayment::Credit() const {
    if (hearts != 0) {
        GameConfig::SetHeart(GameConfig::Heart() + static_cast<float>(hearts));
        LogShownPaid(GameConfig::Key::Heart, static_cast<float>(hearts), GameConfig::Heart());
        EventDispatcher::PostEvent(nullptr, EventID::UpdateCoin);
    }
    if (magnetSeconds != 0.0f) {
        GameConfig::SetMagnetTime(GameConfig::MagnetTime() + magnetSeconds);
        LogShownPaid(GameConfig::Key::MagnetTime, magnetSeconds, GameConfig::MagnetTime());
    }
    if (tryOnSkin >= 0) {
        // Must be read before SetSelectedSkin overwrites it. If unowned skin 5 is selected when
        // skin 7 is tried on, 0 is remembered, not 5.
        const int selected = GameConfig::SelectedSkin();
        GameConfig::SetLastSelectedSkin(GameConfig::IsUnlockedSkin(selected) ? selected : 0);
        GameConfig::SetSelectedSkin(tryOnSkin);
        EventDispatcher::PostEvent(nullptr, EventID::UpdateShopSkin);
    }
}

}  // namespace game
