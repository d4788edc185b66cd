#pragma once
// The app record of the remote configuration: switches and identifiers of the ad service, the
// newest published version, the spin wheel tables. Exchanged as one JSON object whose member
// names are the field names below.
//
// AdSdkKey identifies the publisher account to the ad service: it is a secret of the build and
// never reaches the log (ToLogJson masks it).
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

struct ApiInfor {
    bool IsEnableDebug = false;
    int versionCode = 0;
    std::string whatNewVersion;
    std::string BundleId;
    std::string StoreLink;
    bool IsUseBanner = false;
    bool IsUseInterstitial = false;
    bool IsUseReward = false;
    std::string AppName;
    std::string AppId;
    std::string AdSdkKey;
    bool isMuted = false;
    std::string BannerId;
    std::string InterstitialId;
    std::string RewardId;
    int InterstitialInterval = 60;
    float TimeLoading = 2.0f;
    std::vector<int> listPercentageSpin{1, 20, 20, 100, 12, 18, 9, 6, 12, 1};
    std::vector<int> listValueSpin{5000, 1, 2000, 10000, 3, 2, 5000, 4, 4000, 10000};
    std::vector<int> listTypeSpin{0, 1, 0, 4, 1, 1, 0, 1, 0, 3};
    int NumTryLoad = 0;
    std::vector<std::string> TestDevices;
    std::vector<std::string> KeyWords;
    int MaxAdContentRating = 0;

    // The record as JSON text, every member present.
    std::string ToJson() const;
    // The same with the secret members (AdSdkKey) masked, for log lines.
    std::string ToLogJson() const;
    // A record from JSON text: members that are missing keep their defaults. nullopt, with
    // *error set, when the text is not a JSON object or a member has the wrong type.
    static std::optional<ApiInfor> FromJson(std::string_view text, std::string* error = nullptr);
};

}  // namespace game
