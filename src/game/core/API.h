#pragma once
// The service facade: the single entry through which the game reaches the outside services —
// ads (rewarded video, interstitial, banner, through the ad manager), the remote configuration,
// push messaging, haptics, the review flow and the installed-app query. A singleton on an
// object that survives scene loads.
//
// It owns the remote configuration records that tune the game: their defaults are registered
// with the remote configuration service, the live values are fetched once at start and replace
// the live records. Readers read the live record at the moment of use.
//
// Every debug line is written as "Tag Zantik log {0}". Secrets of the app record (the ad SDK
// key) never reach the log.
//
// The desktop services are reached through their bindings (engine::RemoteConfig bound with
// API::UseRemoteConfig, engine::AdNetwork, engine::LinkOpener, engine::Haptics,
// engine::InstalledApps, engine::ReviewFlow); tests bind their doubles.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/services/Haptics.h"
#include "engine/services/RemoteConfig.h"
#include "engine/time/Routine.h"
#include "game/ads/BannerPosition.h"
#include "game/core/ApiInfor.h"
#include "game/core/BannerConfig.h"
#include "game/core/GameRemote.h"
#include "game/core/LevelRemote.h"
#include "game/core/RewardPayment.h"
#include "game/core/Singleton.h"
#include "game/core/SkinShopRemote.h"

namespace game {

class MaxManager;

class API : public Singleton<API> {
public:
    using Answer = std::function<void(bool)>;

    // Scene values.
    std::string Prefix;
    engine::Ref<engine::GameObject> loadingObj;
    ApiInfor AndroidApiInfor;
    GameRemote gameRemoteDF;
    LevelRemote levelRemoteDF;
    SkinShopRemote skinShopRemoteDF;
    BannerConfig bannerConfigDF;

    // Live records: copies of the scene's records when the facade wakes, replaced key by key
    // when the remote values are applied. A value that is empty, not JSON or has a member of
    // the wrong type is refused as a whole (a warning naming the key); the live record stays.
    ApiInfor ApiInfor_;
    GameRemote gameRemote;
    LevelRemote levelRemote;
    SkinShopRemote skinShopRemote;
    BannerConfig bannerConfig;

    bool IsRemoteInitCompleted = false;
    bool IsRemoteInitSuccess = false;
    bool IsRemoteFetchCompleted = false;

    // Made on the facade's object when it starts; its loading overlay is ShowLoading.
    engine::Ref<MaxManager> maxManager;
    // The caller of the latest rewarded request while it waits. Each request is answered to
    // its own caller, exactly once, even when a newer request replaced it.
    Answer onRewardSuccess;

    // Static notifications. OnSetDefault receives the defaults table before it is registered
    // (listeners may add entries); OnFetchCompleted is raised when the fetch step is over.
    static inline std::string MessagingToken;
    static inline std::vector<std::function<void(engine::RemoteConfig::Values&)>> OnSetDefault;
    static inline std::vector<std::function<void()>> OnFetchCompleted;
    static inline std::vector<std::function<void(const std::string&)>> EventOnTokenReceived;
    static inline std::vector<std::function<void(const std::string&)>> EventOnMessageReceived;

    // The remote configuration service the facade starts (not owned; nullptr = none: the
    // start-up then reports its dependencies missing and the game runs on the scene's records).
    static void UseRemoteConfig(engine::RemoteConfig* service);
    static engine::RemoteConfig* remoteConfig();

    // The app record's remote key: Prefix + "apiInfor" + "_android".
    std::string AppRecordKey() const;
    // The current text of a remote key (remote value, else registered default, else "").
    std::string RemoteString(std::string_view key) const;

    // A rewarded video: callBack(true) once it was watched to the end (rewardCount + 1, then
    // UpdateData is posted after callBack ran), callBack(false) otherwise. With none loaded or
    // offline: the toast "Video Ads are unavailable at the moment" and callBack(false) at once.
    void ShowReward(Answer callBack);
    // The same, and a watched video credits `payment` (RewardPayment::Credit) before callBack
    // runs: the facade pays, so the reward reaches the profile even when the object that asked
    // was destroyed with its scene while the video played. A video not watched pays nothing.
    void ShowReward(const RewardPayment& payment, Answer callBack);
    // Offline: false; else the ad manager's answer (false without one).
    bool IsRewardLoaded();
    // An interstitial when the app record allows it and the device is online, else
    // onClosed(false) at once. onClosed is always called once.
    void ShowFull(Answer onClosed);
    // Nothing unless bannerConfig.useBanner and online. Bottom: shown when inUIBanner. Top:
    // shown when inGameBanner, and again when inArenaBanner. Each showing is announced
    // (CanvasDetechBanner::Announce: the shared banner state, and BannerShowing true when
    // anything listens). Other positions: nothing.
    void ShowBanner(BannerPosition position);
    void HideBanner();
    // The loading overlay (when there is one) for ApiInfor_.TimeLoading seconds of real time,
    // then hidden and onClosed called. The ad manager calls it on the request itself, so the
    // overlay is up from the tap that asks for an ad until the ad is on screen, and its shade
    // takes the taps meanwhile. A facade whose scene set no loadingObj builds the game's own
    // (BuildAdLoadingOverlay) when it starts.
    void ShowLoading(std::function<void()> onClosed);
    // Plays the pattern through engine::Haptics unless the profile's UseVibrate is off.
    void Vibrate(engine::HapticPattern type);
    // Requests the review information from engine::ReviewFlow; on success launches the flow.
    void RequestReview();
    // Asks engine::InstalledApps (the desktop answers as a phone's package manager does).
    bool IsAppInstalled(std::string_view bundleID);

    // The profile key "rewardCount": rewarded videos watched to the end, ever.
    static int rewardCount();
    static void setRewardCount(int value);

    // Every item leaves its place: for i from the last position down to 1, swap item i with a
    // uniformly drawn position in 0 .. i - 1.
    template <class T>
    static void Shuffle(std::vector<T>& list) {
        for (std::size_t i = list.size(); i-- > 1;) {
            const auto j = static_cast<std::size_t>(engine::Random::Below(i));
            std::swap(list[i], list[j]);
        }
    }
    // "" for empty text; otherwise the text without carriage returns.
    static std::string CorrectString(std::string_view text);
    // Writes "Tag Zantik log " + message as an info line, while debug lines are on.
    static void DebugLog(std::string_view message);
    // The same format as a warning or an error line: always written.
    static void WarningLog(std::string_view message);
    static void ErrorLog(std::string_view message);
    // Debug lines (DebugLog) are on from the program's start; the app record's IsEnableDebug
    // switches them when the remote values are applied. Warnings and errors, and every other
    // line of the game, are written whatever it says: the log file is the player's diagnostic
    // record.
    static bool DebugLinesOn();
    static void SetDebugLines(bool on);

    // Push messaging: what the messaging service calls (on the main thread) when a
    // registration token or a message arrives. The token is kept in MessagingToken and never
    // logged.
    static void ReceiveToken(const std::string& token);
    static void ReceiveMessage(const std::string& message);

protected:
    void Awake() override;
    void Start() override;

private:
    void OnDependenciesChecked();
    void RegisterDefaults();
    void Fetch();
    void OnFetchDone(engine::RemoteFetchOutcome outcome);
    void ApplyRemoteValues();
    void OnRewardDone(int request, bool success, const RewardPayment& payment,
                      const Answer& answer);
    void ShowBannerAt(BannerPosition position);
    void HideLoadingOverlay();
    engine::Routine WaitFetchCompleted();
    engine::Routine LoadingThenClose(float seconds, std::function<void()> onClosed);

    int rewardRequest_ = 0;
    // ShowLoading waits still running: the overlay stays up until the last one ends.
    int loadingsRunning_ = 0;
};

}  // namespace game
