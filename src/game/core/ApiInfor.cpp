#include "game/core/ApiInfor.h"

#include <nlohmann/json.hpp>

#include "game/core/RemoteRecordReader.h"

namespace game {
namespace {

nlohmann::ordered_json ToObject(const ApiInfor& r, const std::string& sdkKey) {
    return {
        {"IsEnableDebug", r.IsEnableDebug},
        {"versionCode", r.versionCode},
        {"whatNewVersion", r.whatNewVersion},
        {"BundleId", r.BundleId},
        {"StoreLink", r.StoreLink},
        {"IsUseBanner", r.IsUseBanner},
        {"IsUseInterstitial", r.IsUseInterstitial},
        {"IsUseReward", r.IsUseReward},
        {"AppName", r.AppName},
        {"AppId", r.AppId},
        {"AdSdkKey", sdkKey},
        {"isMuted", r.isMuted},
        {"BannerId", r.BannerId},
        {"InterstitialId", r.InterstitialId},
        {"RewardId", r.RewardId},
        {"InterstitialInterval", r.InterstitialInterval},
        {"TimeLoading", RemoteRecordReader::ShortestDouble(r.TimeLoading)},
        {"listPercentageSpin", r.listPercentageSpin},
        {"listValueSpin", r.listValueSpin},
        {"listTypeSpin", r.listTypeSpin},
        {"NumTryLoad", r.NumTryLoad},
        {"TestDevices", r.TestDevices},
        {"KeyWords", r.KeyWords},
        {"MaxAdContentRating", r.MaxAdContentRating},
    };
}

}  // namespace

std::string ApiInfor::ToJson() const {
    return ToObject(*this, AdSdkKey).dump();
}

std::string ApiInfor::ToLogJson() const {
    // Whether a key is set is worth seeing in the log; the key itself never is.
    return ToObject(*this, AdSdkKey.empty() ? std::string() : std::string("***")).dump();
}

std::optional<ApiInfor> ApiInfor::FromJson(std::string_view text, std::string* error) {
    ApiInfor r;
    RemoteRecordReader in(text);
    in.Read("IsEnableDebug", r.IsEnableDebug);
    in.Read("versionCode", r.versionCode);
    in.Read("whatNewVersion", r.whatNewVersion);
    in.Read("BundleId", r.BundleId);
    in.Read("StoreLink", r.StoreLink);
    in.Read("IsUseBanner", r.IsUseBanner);
    in.Read("IsUseInterstitial", r.IsUseInterstitial);
    in.Read("IsUseReward", r.IsUseReward);
    in.Read("AppName", r.AppName);
    in.Read("AppId", r.AppId);
    in.Read("AdSdkKey", r.AdSdkKey);
    in.Read("isMuted", r.isMuted);
    in.Read("BannerId", r.BannerId);
    in.Read("InterstitialId", r.InterstitialId);
    in.Read("RewardId", r.RewardId);
    in.Read("InterstitialInterval", r.InterstitialInterval);
    in.Read("TimeLoading", r.TimeLoading);
    in.Read("listPercentageSpin", r.listPercentageSpin);
    in.Read("listValueSpin", r.listValueSpin);
    in.Read("listTypeSpin", r.listTypeSpin);
    in.Read("NumTryLoad", r.NumTryLoad);
    in.Read("TestDevices", r.TestDevices);
    in.Read("KeyWords", r.KeyWords);
    in.Read("MaxAdContentRating", r.MaxAdContentRating);
    if (!in.ok()) {
        if (error) *error = in.error();
        return std::nullopt;
    }
    return r;
}

}  // namespace game
