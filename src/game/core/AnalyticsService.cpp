/*
 * Turns typed game moments into text events for two services. Enumeration values and numbers
 * become text here, and reports with a parameter pass through LogParamEvent, while attribution
 * tokens take their own path to TrackEvent. The rewarded video calls share state: RewardVideoAd
 * with Request stores the placement that a later RewardVideoImpression reads, so the request has
 * to come first.
 */
#include "game/core/AnalyticsService.h"

#include <string>

#include "engine/base/Log.h"
#include "engine/services/Analytics.h"
#include "game/core/AnalyticsEvent.h"

namespace game {

void AnalyticsService::LogEvent(std::string_view eventName) {
    engine::Analytics::LogEvent(eventName);
}

void AnalyticsService::LogParamEvent(std::string_view eventName, std::string_view param,
                                     std::string_view value) {
    engine::Analytics::LogEvent(eventName, param, value);
}

void AnalyticsService::RewardVideoAd(RewardType rewardType, RewardID rewardID) {
    // A newer request overwrites the remembered placement, even when no impression was reported
    // for the earlier one.
    if (rewardType == RewardType::Request) {
        rewardIDIP = rewardID;
        return;
    }
    LogParamEvent(AnalyticsEvent::RewardVideoAd, ToString(rewardType), ToString(rewardID));
}

void AnalyticsService::RewardVideoImpression() {
    // Reading does not reset rewardIDIP, so a second impression without a new request names the
    // same placement again.
    const std::string placement = ToString(rewardIDIP);
    LogParamEvent(AnalyticsEvent::RewardVideoAd, ToString(RewardType::Impression), placement);
    LogEvent(std::string(AnalyticsEvent::RewardVideoImpressionPrefix) + placement);
}

void AnalyticsService::SkinTracking(SkinType skinType, int skinID) {
    const std::string step = ToString(skinType);
    const std::string id = std::to_string(skinID);
    engine::Log::Info("SkinTracking:   SkinType:" + step + "   idSkin:" + id);
    LogParamEvent(AnalyticsEvent::SkinTracking, step, id);
}

void AnalyticsService::AdsDisplay(RewardID rewardID, ChannelID channelID) {
    const std::string channel = ToString(channelID);
    const std::string placement = ToString(rewardID);
    // The channel goes in as the parameter name and the placement as its value, the reverse of
    // this method's argument order.
    LogParamEvent(AnalyticsEvent::AdsRewardDisplay, channel, placement);
    engine::Log::Info("ADS_REWARD_DISPLAY - ChannelID: " + channel + " - ButtonID: " + placement);
}

void AnalyticsService::ButtonClick(ChannelID channelID, ButtonID buttonID) {
    const std::string channel = ToString(channelID);
    const std::string button = ToString(buttonID);
    LogParamEvent(AnalyticsEvent::ChannelFollow, channel, button);
    engine::Log::Info("ChanelFollow - ChannelID: " + channel + " - ButtonID: " + button);
}

void AnalyticsService::TrackAttributionEvent(std::string_view eventToken) {
    engine::Analytics::TrackEvent(eventToken);
    engine::Log::Info("TrackAttributionEvent: " + std::string(eventToken));
}

}  // namespace game
