#pragma once
// Chooses the game's language once at start and gives the game its texts.
//
// When its object is created (Awake) the device language picks the table's language:
// Portuguese -> "Portuguese", Vietnamese -> "VietNamese", anything else -> "English". The device
// language is the first set one of LC_ALL, LC_MESSAGES and LANG ("pt_BR.UTF-8", "vi_VN",
// "de_DE.UTF-8", "C"); unset means English. The app keeps one on its persistent start-up
// objects.
//
// Get(key) is CustomLocalization::Get(key) with every backslash-n turned into a line break;
// Text(key) is the same but falls back to the key itself (keys are the English texts), for
// texts the code puts on screen itself (toasts, notifications, ad overlays).
//
// Key names every text key the game's code asks for, so that a test can check that the
// language table holds them all.
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Component.h"

namespace game {

class Languagemanager : public engine::Component {
public:
    struct Key {
        // Toasts.
        static constexpr std::string_view VideoAdsUnavailable =
            "Video Ads are unavailable at the moment";
        static constexpr std::string_view ComingSoon = "Comming Soon";
        static constexpr std::string_view SkipLevel = "Skip Level";
        static constexpr std::string_view OutOfStamina = "You are out of Stamina.";
        static constexpr std::string_view StoreUnavailable = "The store page is not available";
        // Ad offer panel.
        static constexpr std::string_view GetFree = "Get Free";
        static constexpr std::string_view TryNow = "Try Now";
        // Ad overlays: the "Ad" mark, the banner, the interstitial card, the rewarded video.
        static constexpr std::string_view AdMark = "Ad";
        static constexpr std::string_view AdPlay = "PLAY";
        static constexpr std::string_view AdInstall = "INSTALL";
        static constexpr std::string_view AdBannerLine = "Race down frozen slopes";
        static constexpr std::string_view AdCardLine = "Race your friends down frozen slopes";
        static constexpr std::string_view AdRewardIn = "Reward in {0}";
        static constexpr std::string_view AdRewardEarned = "Reward earned";
        static constexpr std::string_view AdRewardEarnedTitle = "Reward earned!";
        static constexpr std::string_view AdCollectHint = "Close the ad to collect it";
        // Cross-promotion popup.
        static constexpr std::string_view Download = "Download";
        // Local notifications.
        static constexpr std::string_view NotificationGift = "You Have A Gift";
        static constexpr std::string_view NotificationMissYou = "I Miss You";
        static constexpr std::string_view NotificationGiftsWaiting =
            "Many gifts are waiting for you";
        static constexpr std::string_view NotificationContinue = "Continue with the adventures ...";
        static constexpr std::string_view NotificationPlayNow = "Play Game Now";
        static constexpr std::string_view NotificationChannel = "Generic notifications";
        static constexpr std::string_view LivesRecovered = "All lives have been recovered!";
        // Update prompt.
        static constexpr std::string_view UpdateTitle = "Update";
        static constexpr std::string_view UpdateMessage = "A new version is available";
        static constexpr std::string_view UpdateLater = "Later";

        // Every key above.
        static const std::vector<std::string_view>& All();
    };

    // CustomLocalization::Get(key) with backslash-n as a line break; "" for an unknown key.
    static std::string Get(std::string_view key);
    // Get(key), or the key itself when the table has no text for it.
    static std::string Text(std::string_view key);

    // The table language for a locale name ("pt_BR.UTF-8" -> "Portuguese").
    static std::string LanguageForLocale(std::string_view locale);
    // The first set one of LC_ALL, LC_MESSAGES and LANG ("" when none is).
    static std::string DeviceLocale();
    // LanguageForLocale(DeviceLocale()).
    static std::string DeviceLanguage();

protected:
    void Awake() override;
};

}  // namespace game
