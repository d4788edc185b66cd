/*
 * Converts the app record to and from JSON text. Writing and reading share the table kFields,
 * which pairs each JSON member name with a pointer to its field, so a field left out of it is
 * neither sent nor received. The log form takes the same path as ToJson, starting from an altered
 * copy.
 */
#include "game/core/ApiInfor.h"

#include "game/core/RemoteRecordReader.h"

namespace game {
namespace {

// JSON member name and field, for reading and writing.
constexpr std::tuple kFields{
    RemoteField{"IsEnableDebug", &ApiInfor::IsEnableDebug},
    RemoteField{"versionCode", &ApiInfor::versionCode},
    RemoteField{"whatNewVersion", &ApiInfor::whatNewVersion},
    RemoteField{"BundleId", &ApiInfor::BundleId},
    RemoteField{"StoreLink", &ApiInfor::StoreLink},
    RemoteField{"IsUseBanner", &ApiInfor::IsUseBanner},
    RemoteField{"IsUseInterstitial", &ApiInfor::IsUseInterstitial},
    RemoteField{"IsUseReward", &ApiInfor::IsUseReward},
    RemoteField{"AppName", &ApiInfor::AppName},
    RemoteField{"AppId", &ApiInfor::AppId},
    RemoteField{"AdSdkKey", &ApiInfor::AdSdkKey},
    RemoteField{"isMuted", &ApiInfor::isMuted},
    RemoteField{"BannerId", &ApiInfor::BannerId},
    RemoteField{"InterstitialId", &ApiInfor::InterstitialId},
    RemoteField{"RewardId", &ApiInfor::RewardId},
    RemoteField{"InterstitialInterval", &ApiInfor::InterstitialInterval},
    RemoteField{"TimeLoading", &ApiInfor::TimeLoading},
    RemoteField{"listPercentageSpin", &ApiInfor::listPercentageSpin},
    RemoteField{"listValueSpin", &ApiInfor::listValueSpin},
    RemoteField{"listTypeSpin", &ApiInfor::listTypeSpin},
    RemoteField{"NumTryLoad", &ApiInfor::NumTryLoad},
    RemoteField{"TestDevices", &ApiInfor::TestDevices},
    RemoteField{"KeyWords", &ApiInfor::KeyWords},
    RemoteField{"MaxAdContentRating", &ApiInfor::MaxAdContentRating},
};

}  // namespace

// AdSdkKey is written in full here, so text meant for a log comes from ToLogJson.
std::string ApiInfor::ToJson() const {
    return WriteRemoteRecord(*this, kFields);
}

std::string ApiInfor::ToLogJson() const {
    // Whether a key is set is worth seeing in the log; the key itself never is.
    ApiInfor masked = *this;
    // Only the copy changes. A key of any length becomes the same three asterisks, so its length
    // stays hidden too, and an empty key stays empty.
    if (!masked.AdSdkKey.empty()) masked.AdSdkKey = "***";
    return masked.ToJson();
}

std::optional<ApiInfor> ApiInfor::FromJson(std::string_view text, std::string* error) {
    return ReadRemoteRecord<ApiInfor>(text, error, kFields);
}

}  // namespace game
