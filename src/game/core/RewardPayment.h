#pragma once
// What a watched rewarded video credits in the profile, as plain data: the caller hands it to
// the service facade with its request (API::ShowReward) and the facade credits it itself when
// the video succeeds, before the caller's answer runs. So a video watched for a level pickup
// pays even when the pickup, the ad offer panel or the whole level scene is gone by the time
// it closes; what the caller does in its answer is only its own reaction (hide, sound, icons).
//
// The free pickups credit the same record at once, so a free and a paid heart pay alike.
#include <string_view>

namespace game {

struct RewardPayment {
    // Heart += hearts, UpdateCoin posted.
    int hearts = 0;
    // MagnetTime += magnetSeconds.
    float magnetSeconds = 0.0f;
    // >= 0: the try-on: LastSelectedSkin := the selected skin when it is owned, else 0;
    // SelectedSkin := tryOnSkin; UpdateShopSkin posted.
    int tryOnSkin = -1;

    // Applies it to the profile (no facade needed); an empty record changes nothing.
    void Credit() const;
    bool empty() const { return hearts == 0 && magnetSeconds == 0.0f && tryOnSkin < 0; }
};

// Logs the moment a payment is shown to the player (a balance redrawn higher, a "+N"): "Shown
// paid: Gold +100 (Gold 5300)", the profile key, the amount and the balance shown. Every place
// that shows a payment writes it to the profile first and then calls this, so the log never
// names a payment the profile has not saved.
void LogShownPaid(std::string_view key, float amount, float balance);

}  // namespace game
