#include "game/core/API.h"

#include <algorithm>
#include <ctime>
#include <exception>
#include <optional>

#include <fmt/format.h>

#include "engine/base/Log.h"
#include "engine/scene/World.h"
#include "engine/services/InstalledApps.h"
#include "engine/services/Reachability.h"
#include "engine/services/ReviewFlow.h"
#include "engine/store/Prefs.h"
#include "game/ads/AdLoadingOverlay.h"
#include "game/ads/CanvasDetechBanner.h"
#include "game/ads/MaxManager.h"
#include "game/core/EventDispatcher.h"
#include "game/core/GameConfig.h"
#include "game/home/ToastMgr.h"

namespace game {
namespace {

engine::RemoteConfig* boundRemoteConfig = nullptr;
bool debugLines = true;

constexpr std::string_view kLogFormat = "Tag Zantik log {0}";
constexpr std::string_view kBannerKey = "Using_Banner_Android";
constexpr std::string_view kGameKey = "game_remote";
constexpr std::string_view kShopKey = "new_shop_remote";
constexpr std::string_view kLevelKey = "level_remote";

std::string Tagged(std::string_view message) {
    return fmt::format(kLogFormat, message);
}

std::string UtcText(std::chrono::system_clock::time_point t) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(t);
    std::tm tm{};
    gmtime_r(&seconds, &tm);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S UTC", &tm);
    return text;
}

// Reads one remote record into live. A value that is empty, not JSON (a number too large for a
// double among them), or has a member of the wrong type is refused as a whole: the live record
// stays as it was, the fault is logged with the key, and the records after it still apply.
template <class Record>
void ApplyRecord(std::string_view key, std::string_view rawText, Record& live) {
    const std::string text = API::CorrectString(rawText);
    std::string error;
    std::optional<Record> parsed;
    try {
        parsed = Record::FromJson(text, &error);
    } catch (const std::exception&) {
        // A reader fault must not stop the records after this one, nor the ad manager.
        error = "the record could not be read";
    }
    if constexpr (requires(const Record& r) { r.ToLogJson(); }) {
        // The app record carries the ad SDK key: its line shows the record read, masked.
        API::DebugLog(fmt::format("{} {}", key, parsed ? parsed->ToLogJson() : "(not readable)"));
    } else {
        API::DebugLog(fmt::format("{} {}", key, text));
    }
    if (!parsed) {
        API::WarningLog(fmt::format(
            "remote value of \"{}\" refused ({}); the current record is kept", key, error));
        return;
    }
    live = std::move(*parsed);
}

}  // namespace

void API::UseRemoteConfig(engine::RemoteConfig* service) {
    boundRemoteConfig = service;
}

engine::RemoteConfig* API::remoteConfig() {
    return boundRemoteConfig;
}

std::string API::AppRecordKey() const {
    return Prefix + "apiInfor" + "_android";
}

std::string API::RemoteString(std::string_view key) const {
    return boundRemoteConfig ? boundRemoteConfig->GetString(key) : std::string();
}

void API::DebugLog(std::string_view message) {
    if (debugLines) engine::Log::Info(Tagged(message));
}

void API::WarningLog(std::string_view message) {
    engine::Log::Warning(Tagged(message));
}

void API::ErrorLog(std::string_view message) {
    engine::Log::Error(Tagged(message));
}

bool API::DebugLinesOn() {
    return debugLines;
}

void API::SetDebugLines(bool on) {
    debugLines = on;
}

void API::ReceiveToken(const std::string& token) {
    MessagingToken = token;
    for (const auto& handler : std::vector(EventOnTokenReceived))
        if (handler) handler(token);
}

void API::ReceiveMessage(const std::string& message) {
    for (const auto& handler : std::vector(EventOnMessageReceived))
        if (handler) handler(message);
}

void API::Awake() {
    // The live records start as the scene's records.
    ApiInfor_ = AndroidApiInfor;
    gameRemote = gameRemoteDF;
    levelRemote = levelRemoteDF;
    skinShopRemote = skinShopRemoteDF;
    bannerConfig = bannerConfigDF;
}

void API::Start() {
    // The engine has no frame-rate request: the window loop already paces the game to 60
    // frames per second (vsync, else its own timer), and headless runs step at 1/60 s.
    // A facade whose scene gave it no loading overlay builds the game's own; it survives loads
    // as the facade does, so every scene that asks for an ad has it.
    if (!loadingObj) loadingObj = &BuildAdLoadingOverlay(world());
    HideLoadingOverlay();
    // The dependency check of the remote configuration service ends on a later frame, as the
    // platform's asynchronous check does.
    engine::Ref<API> self(this);
    world().PostToMainThread([self] {
        if (self) self->OnDependenciesChecked();
    });
    StartRoutine(WaitFetchCompleted());
    if (!maxManager) maxManager = &gameObject().AddComponent<MaxManager>();
    maxManager->showLoading = [self](std::function<void()> onClosed) {
        if (self)
            self->ShowLoading(std::move(onClosed));
        else if (onClosed)
            onClosed();
    };
}

void API::OnDependenciesChecked() {
    if (!boundRemoteConfig) {
        ErrorLog(
            "Could not resolve all remote configuration dependencies: UnavailableOther (no "
            "remote configuration service)");
        IsRemoteInitCompleted = true;
        IsRemoteInitSuccess = false;
        return;
    }
    RegisterDefaults();
    Fetch();
    // Push messaging: a messaging service delivers through ReceiveToken / ReceiveMessage. The
    // desktop has none, so no token arrives.
    IsRemoteInitCompleted = true;
    IsRemoteInitSuccess = true;
}

void API::RegisterDefaults() {
    engine::RemoteConfig::Values defaults;
    defaults[AppRecordKey()] = AndroidApiInfor.ToJson();
    defaults[std::string(kGameKey)] = gameRemoteDF.ToJson();
    defaults[std::string(kBannerKey)] = bannerConfigDF.ToJson();
    defaults[std::string(kShopKey)] = skinShopRemoteDF.ToJson();
    defaults[std::string(kLevelKey)] = levelRemoteDF.ToJson();
    for (const auto& listener : std::vector(OnSetDefault))
        if (listener) listener(defaults);
    boundRemoteConfig->SetDefaults(std::move(defaults));
}

void API::Fetch() {
    DebugLog("Fetching data...");
    engine::Ref<API> self(this);
    // Every fetch asks the server: there is no cache to consult.
    boundRemoteConfig->FetchAsync([self](engine::RemoteFetchOutcome outcome) {
        if (self) self->OnFetchDone(outcome);
    });
}

void API::OnFetchDone(engine::RemoteFetchOutcome outcome) {
    switch (outcome) {
        case engine::RemoteFetchOutcome::Canceled:
            DebugLog("Fetch canceled.");
            break;
        case engine::RemoteFetchOutcome::Failed:
            DebugLog("Fetch encountered an error.");
            break;
        case engine::RemoteFetchOutcome::Completed:
            DebugLog("Fetch completed successfully!");
            break;
    }
    engine::RemoteConfig* service = boundRemoteConfig;
    switch (service ? service->lastFetchStatus() : engine::RemoteFetchStatus::Failure) {
        case engine::RemoteFetchStatus::Pending:
            DebugLog("Latest Fetch call still pending.");
            break;
        case engine::RemoteFetchStatus::Success: {
            // The service makes fetched values current as it receives them on the main thread.
            const auto when = service->lastFetchTime();
            DebugLog(fmt::format("Remote data loaded and ready (last fetch time {0}).",
                                 when ? UtcText(*when) : std::string("unknown")));
            break;
        }
        case engine::RemoteFetchStatus::Failure:
        case engine::RemoteFetchStatus::NoFetchYet:
            if (const auto until = service ? service->throttledUntil() : std::nullopt)
                DebugLog("Fetch throttled until " + UtcText(*until));
            else
                DebugLog("Fetch failed for unknown reason");
            break;
    }
    IsRemoteFetchCompleted = true;
}

engine::Routine API::WaitFetchCompleted() {
    co_await engine::Wait::Until([this] { return IsRemoteFetchCompleted; });
    for (const auto& listener : std::vector(OnFetchCompleted))
        if (listener) listener();
    ApplyRemoteValues();
    // Outside the editor the app record decides whether debug lines are written.
    SetDebugLines(ApiInfor_.IsEnableDebug);
    if (maxManager) maxManager->Init(ApiInfor_);
}

void API::ApplyRemoteValues() {
    DebugLog("Get data...");
    const std::string appKey = AppRecordKey();
    ApplyRecord(appKey, RemoteString(appKey), ApiInfor_);
    ApplyRecord(kBannerKey, RemoteString(kBannerKey), bannerConfig);
    ApplyRecord(kGameKey, RemoteString(kGameKey), gameRemote);
    ApplyRecord(kShopKey, RemoteString(kShopKey), skinShopRemote);
    ApplyRecord(kLevelKey, RemoteString(kLevelKey), levelRemote);
}

void API::ShowReward(Answer callBack) {
    ShowReward(RewardPayment{}, std::move(callBack));
}

void API::ShowReward(const RewardPayment& payment, Answer callBack) {
    onRewardSuccess = callBack;
    const int request = ++rewardRequest_;
    if (IsRewardLoaded()) {
        // Each request keeps its own caller and payment: when the ad manager answers a request
        // that a newer one replaced, the answer goes to the caller who asked, never to the
        // newer one. Both live in the answer the ad manager keeps, never in the caller.
        engine::Ref<API> self(this);
        maxManager->ShowAdsReward(
            [self, request, payment, answer = std::move(callBack)](bool success) {
                if (API* api = self.get())
                    api->OnRewardDone(request, success, payment, answer);
                else if (answer)
                    answer(false);
            });
        return;
    }
    ToastMgr::Instance().Show("Video Ads are unavailable at the moment");
    onRewardSuccess = nullptr;
    if (callBack) callBack(false);
}

void API::OnRewardDone(int request, bool success, const RewardPayment& payment,
                       const Answer& answer) {
    HideLoadingOverlay();
    if (request == rewardRequest_) onRewardSuccess = nullptr;
    if (!success) {
        if (answer) answer(false);
        return;
    }
    setRewardCount(rewardCount() + 1);
    payment.Credit();
    if (answer) answer(true);
    EventDispatcher::PostEvent(this, EventID::UpdateData);
}

bool API::IsRewardLoaded() {
    if (!engine::Reachability::IsReachable()) return false;
    // The desktop build has no editor: always the ad manager's answer.
    return maxManager && maxManager->IsRewardAdAvailable();
}

void API::ShowFull(Answer onClosed) {
    if (ApiInfor_.IsUseInterstitial && engine::Reachability::IsReachable() && maxManager) {
        maxManager->ShowAdsInterstitial(std::move(onClosed));
        return;
    }
    if (onClosed) onClosed(false);
}

void API::ShowBanner(BannerPosition position) {
    if (!bannerConfig.useBanner || !engine::Reachability::IsReachable()) return;
    if (position == BannerPosition::Bottom) {
        if (bannerConfig.inUIBanner) ShowBannerAt(BannerPosition::Bottom);
    } else if (position == BannerPosition::Top) {
        if (bannerConfig.inGameBanner) ShowBannerAt(BannerPosition::Top);
        if (bannerConfig.inArenaBanner) ShowBannerAt(BannerPosition::Top);
    }
}

void API::ShowBannerAt(BannerPosition position) {
    if (!maxManager) return;
    maxManager->ShowAdsBanner(position);
    CanvasDetechBanner::Announce(this, true, position);
}

void API::HideBanner() {
    if (maxManager) maxManager->HideAdsBanner();
}

void API::HideLoadingOverlay() {
    // Another request's wait still running keeps the overlay up.
    if (loadingsRunning_ > 0) return;
    if (engine::GameObject* overlay = loadingObj.get()) overlay->SetActive(false);
}

void API::ShowLoading(std::function<void()> onClosed) {
    float seconds = ApiInfor_.TimeLoading;
    if (!(seconds > 0)) seconds = 0;
    if (engine::GameObject* overlay = loadingObj.get()) overlay->SetActive(true);
    if (!gameObject().activeInHierarchy()) {
        // No routine can run on an inactive object; the caller's flow must still go on.
        HideLoadingOverlay();
        if (onClosed) onClosed();
        return;
    }
    loadingsRunning_++;
    StartRoutine(LoadingThenClose(seconds, std::move(onClosed)));
}

engine::Routine API::LoadingThenClose(float seconds, std::function<void()> onClosed) {
    co_await engine::Wait::RealSeconds(seconds);
    loadingsRunning_--;
    HideLoadingOverlay();
    if (onClosed) onClosed();
}

void API::Vibrate(engine::HapticPattern type) {
    if (!GameConfig::UseVibrate()) return;
    if (engine::Haptics* haptics = engine::Haptics::Bound()) haptics->Play(type);
}

void API::RequestReview() {
    engine::ReviewFlow* flow = engine::ReviewFlow::Bound();
    if (!flow) return;
    flow->RequestReviewInfo([](bool ok, const engine::ReviewInfo& info) {
        if (!ok) return;
        if (engine::ReviewFlow* now = engine::ReviewFlow::Bound()) now->LaunchReview(info);
    });
}

bool API::IsAppInstalled(std::string_view bundleID) {
    // The desktop answers from its installed-apps service, as the phone's package manager does.
    const std::string id(bundleID);
    DebugLog(" ********LaunchOtherApp " + id);
    try {
        const engine::InstalledApps* apps = engine::InstalledApps::Bound();
        if (apps && apps->IsInstalled(id)) {
            DebugLog("**** exist " + id);
            return true;
        }
    } catch (const std::exception& e) {
        DebugLog(std::string("exception") + e.what());
        return false;
    }
    DebugLog("********* null " + id);
    return false;
}

int API::rewardCount() {
    return engine::Prefs::Store().GetInt(GameConfig::OtherKey::RewardCount, 0);
}

void API::setRewardCount(int value) {
    engine::Prefs::Store().SetInt(GameConfig::OtherKey::RewardCount, value);
}

std::string API::CorrectString(std::string_view text) {
    std::string out(text);
    out.erase(std::remove(out.begin(), out.end(), '\r'), out.end());
    return out;
}

}  // namespace game
