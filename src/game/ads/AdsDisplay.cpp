/*
 * Reports this button's reward and channel to analytics on each enable.
 */
#include "game/ads/AdsDisplay.h"

#include "game/core/AnalyticsService.h"

namespace game {

void AdsDisplay::OnEnable() {
    AnalyticsService::AdsDisplay(rewardID, channelID);
}

}  // namespace game
