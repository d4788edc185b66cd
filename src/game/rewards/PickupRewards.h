#pragma once
// What the level pickups share: who may take them, and the ways they pay and ask for ads.
//
// Every payment happens in the profile (and on the event bus) whether or not a HUD lives; the
// HUD only draws the flying icons. A paid pickup's payment goes with its request to the facade
// (RewardPayment), which credits it when the video was watched. Paid pickups reach the ad offer
// panel when the remote switch UseAdsInGameMessage is on and the level has a panel; a level
// without a panel (or with the switch off) asks the facade for the rewarded video directly, so
// a paid pickup always leads somewhere.
#include <functional>
#include <string_view>

#include "game/ads/ItemType.h"
#include "game/core/RewardPayment.h"

namespace engine {
class GameObject;
}

namespace game {

class PickupRewards {
public:
    // True for the two characters' tags, "Player" (fire) and "PlayerIce" (ice).
    static bool IsCharacter(const engine::GameObject& object);

    // The HUD's ResetControl, else the characters' releaseControls seam, else every input.
    static void ReleaseControls();
    // A medium haptic impact through the facade (nothing when no facade runs).
    static void Vibrate();
    // One sound through the sound player.
    static void Shot(std::string_view sound);

    // The remote magnet seconds (the default record when no facade runs).
    static float RemoteMagnetTime();

    // Whether the in-level ad offer panel is to be used (remote switch and a live panel).
    static bool UseAdOfferPanel();
    // Opens the ad offer panel (see UseAdOfferPanel) for `type`; once the panel's ad completed
    // the facade credits `payment` and `granted` runs.
    static void ShowAdOffer(ItemType type, int skin, const RewardPayment& payment,
                            std::function<void()> granted);
    // A rewarded video through the facade, which credits `payment` when it was watched;
    // `answer` gets true then.
    static void ShowReward(const RewardPayment& payment, std::function<void(bool)> answer);
};

}  // namespace game
