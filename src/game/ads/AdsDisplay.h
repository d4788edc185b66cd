#pragma once
// Records that an ad button is on screen: each time its object (the button) is shown, the
// analytics event "ADS_REWARD_DISPLAY" with the channel's name = the placement's name.
#include "engine/scene/Component.h"
#include "game/core/ChannelID.h"
#include "game/core/RewardID.h"

namespace game {

class AdsDisplay : public engine::Component {
public:
    ChannelID channelID = ChannelID::Home;
    RewardID rewardID = RewardID::X2Bonus;

protected:
    void OnEnable() override;
};

}  // namespace game
