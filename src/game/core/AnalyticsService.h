#pragma once
// The game's reports to the analytics service (named events with at most one text parameter)
// and the attribution service (events identified by a token, see AttributionToken). Every
// screen reports through here; the reports go to the sink bound to engine::Analytics.
//
// Reports are fire-and-forget: nothing waits for them and nothing reads them back; when no
// service is bound or it cannot record, the report is lost and the game goes on.
// Enumeration values are sent by their names (ToString of RewardID, RewardType, ChannelID,
// ButtonID, SkinType), numbers in decimal. Event names: see AnalyticsEvent.
//
// All static, main thread only.
#include <string_view>

#include "game/core/ButtonID.h"
#include "game/core/ChannelID.h"
#include "game/core/RewardID.h"
#include "game/core/SkinType.h"

namespace game {

class AnalyticsService {
public:
    AnalyticsService() = delete;

    // The placement of the last rewarded video requested (RewardVideoAd with Request); named
    // by RewardVideoImpression. Before any request it is X2Bonus (0).
    static inline RewardID rewardIDIP = RewardID::X2Bonus;

    // An analytics event without parameters.
    static void LogEvent(std::string_view eventName);
    // An analytics event with one text parameter named `param`.
    static void LogParamEvent(std::string_view eventName, std::string_view param,
                              std::string_view value);

    // A step of a rewarded video. Request only remembers the placement (rewardIDIP) and sends
    // nothing; any other step sends "RewardVideoAd" with <step name> = <placement name>.
    static void RewardVideoAd(RewardType rewardType, RewardID rewardID);
    // A rewarded video is on screen (the ad manager calls it): "RewardVideoAd" with
    // Impression = <name of rewardIDIP>, then "RV_Impression<name of rewardIDIP>".
    static void RewardVideoImpression();
    // A skin step: the log line "SkinTracking:   SkinType:<step>   idSkin:<id>", then
    // "SkinTracking" with <step name> = <skin id>.
    static void SkinTracking(SkinType skinType, int skinID);
    // An ad offer is displayed: "ADS_REWARD_DISPLAY" with <channel name> = <placement name>,
    // and a log line.
    static void AdsDisplay(RewardID rewardID, ChannelID channelID);
    // A tracked button was pressed: "ChannelFollow" with <channel name> = <button name>, and
    // a log line.
    static void ButtonClick(ChannelID channelID, ButtonID buttonID);
    // An attribution event with the given token, and a log line naming it.
    static void TrackAttributionEvent(std::string_view eventToken);
};

}  // namespace game
