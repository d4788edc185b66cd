#pragma once
// A heart placed in a level (FreeOrPaidPickup): touched by either character it pays
// HeartAdReward (2) hearts and flies a heart into the HUD.
//
// The free heart is offered until the player has taken one once (profile key "GetFreeHeart"
// set to 1; checked on every enable). The paid heart releases the on-screen controls at the
// touch and asks for a rewarded video for placement LiveInGame (or the ad offer panel).
#include <string_view>

#include "game/characters/FreeOrPaidPickup.h"

namespace game {

class HeartInGame : public FreeOrPaidPickup {
public:
    static constexpr std::string_view kFreeKey = "GetFreeHeart";
    static const Kind kKind;

    HeartInGame() : FreeOrPaidPickup(kKind) {}
};

}  // namespace game
