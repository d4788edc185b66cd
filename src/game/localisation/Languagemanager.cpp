/*
 * Maps the device's locale to one of three table languages and serves texts from
 * CustomLocalization. On Awake the locale name is read from the environment, reduced to a language
 * and handed to CustomLocalization, which holds the selection. The lookups keep no state here, so
 * they follow whatever language is selected there at the time of the call.
 */
#include "game/localisation/Languagemanager.h"

#include <cctype>
#include <cstdlib>

#include "engine/base/Log.h"
#include "game/localisation/CustomLocalization.h"

namespace game {

const std::vector<std::string_view>& Languagemanager::Key::All() {
    // Filled by hand: a key added to Key must be added here too, or a check that walks this list
    // will not see it.
    static const std::vector<std::string_view> all = {
        VideoAdsUnavailable,
        ComingSoon,
        SkipLevel,
        OutOfStamina,
        StoreUnavailable,
        GetFree,
        TryNow,
        AdMark,
        AdPlay,
        AdInstall,
        AdBannerLine,
        AdCardLine,
        AdRewardIn,
        AdRewardEarned,
        AdRewardEarnedTitle,
        AdCollectHint,
        Download,
        NotificationGift,
        NotificationMissYou,
        NotificationGiftsWaiting,
        NotificationContinue,
        NotificationPlayNow,
        NotificationChannel,
        LivesRecovered,
        UpdateTitle,
        UpdateMessage,
        UpdateLater,
    };
    return all;
}

std::string Languagemanager::Get(std::string_view key) {
    return CustomLocalization::WithLineBreaks(CustomLocalization::Get(key));
}

std::string Languagemanager::Text(std::string_view key) {
    std::string text = Get(key);
    return text.empty() ? std::string(key) : text;
}

std::string Languagemanager::LanguageForLocale(std::string_view locale) {
    // The language part: before the territory, the code set and the modifier ("pt_BR.UTF-8@x").
    std::string lang;
    // "pt_BR.UTF-8" stops at '_' and leaves "pt"; "C" gives "c" and an empty locale gives "",
    // which both end as English.
    for (char c : locale) {
        if (c == '_' || c == '-' || c == '.' || c == '@') break;
        lang += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    if (lang == "pt" || lang == "por" || lang == "portuguese") return "Portuguese";
    if (lang == "vi" || lang == "vie" || lang == "vietnamese") return "VietNamese";
    return "English";
}

std::string Languagemanager::DeviceLocale() {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        // A variable set to an empty string counts as unset, so LC_ALL="" with LANG="vi_VN" gives
        // "vi_VN".
        if (value && *value) return value;
    }
    return {};
}

std::string Languagemanager::DeviceLanguage() {
    return LanguageForLocale(DeviceLocale());
}

void Languagemanager::Awake() {
    std::string locale = DeviceLocale();
    std::string language = LanguageForLocale(locale);
    engine::Log::Infof("Device language {} -> {}", locale.empty() ? "(not set)" : locale, language);
    CustomLocalization::SetLanguage(language);
}

}  // namespace game
