#pragma once
// A magnet placed in a level (FreeOrPaidPickup): touched by either character it adds the remote
// MagnetTime (90 s by default) to the profile's MagnetTime and flies a magnet into the HUD,
// whose arrival starts the magnet timer.
//
// Free magnets count in the profile key "GetFreeMagnet" (+1 each); while exactly two have been
// taken, free magnets hide themselves when their level starts. The paid magnet asks for a
// rewarded video for placement MagnetGame (or the ad offer panel); the controls are released
// when the answer comes.
#include <string_view>

#include "game/characters/FreeOrPaidPickup.h"

namespace game {

class MagnetItem : public FreeOrPaidPickup {
public:
    static constexpr std::string_view kFreeKey = "GetFreeMagnet";
    static const Kind kKind;

    MagnetItem() : FreeOrPaidPickup(kKind) {}
};

}  // namespace game
