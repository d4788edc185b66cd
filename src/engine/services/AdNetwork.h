#pragma once
// The ad mediation network: what the game's ad manager (game::MaxManager) asks of it, and the
// notifications it sends back.
//
// Operations: the SDK key, initialising (SdkInitialized arrives when done), muting the ads'
// own sound, one banner per ad unit (created at a screen position, moved, given extra
// parameters, shown and hidden), and per ad unit an interstitial and a rewarded ad that are
// loaded, tested for readiness and shown. A shown full-screen ad is used up: it is not ready
// again until the next load succeeds.
//
// Notifications arrive on the main thread, through the listeners subscribed here, and never
// from inside the call that caused them (a load that fails at once still reports it later,
// from the frame loop). Each carries the ad unit id it is about; failures carry an error code
// and a message.
//
// Implementations: SimulatedAdNetwork (the desktop stand-in: fill rate, failures, latency; real
// overlays in a window, an outcome policy headless) and ScriptedAdNetwork (tests decide
// readiness and fire each notification).
//
// The process-wide binding works like engine::Analytics: Use(network) binds one (not owned;
// whoever binds it unbinds it before destroying it), Bound() reads it, nullptr = no network
// (the ad manager then shows nothing and answers every request with false). Main thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Screen positions of a banner, as the network numbers them.
enum class AdViewPosition {
    TopLeft = 0,
    TopCenter = 1,
    TopRight = 2,
    Centered = 3,
    CenterLeft = 4,
    CenterRight = 5,
    BottomLeft = 6,
    BottomCenter = 7,
    BottomRight = 8,
};

// True for the top row (0, 1, 2).
bool IsTopPosition(AdViewPosition position);

enum class AdNotice {
    SdkInitialized,
    BannerLoaded,
    BannerLoadFailed,
    BannerClicked,
    InterstitialLoaded,
    InterstitialLoadFailed,
    InterstitialDisplayed,
    InterstitialDisplayFailed,
    InterstitialClicked,
    InterstitialHidden,
    RewardedLoaded,
    RewardedLoadFailed,
    RewardedDisplayed,
    RewardedDisplayFailed,
    RewardedClicked,
    RewardedHidden,
    RewardedReceivedReward,
};

// "InterstitialHidden" etc.
std::string_view ToString(AdNotice notice);

struct AdNotification {
    AdNotice notice = AdNotice::SdkInitialized;
    std::string adUnitId;  // empty for SdkInitialized
    int errorCode = 0;     // failures only
    std::string errorMessage;
};

// Error codes of failures.
struct AdError {
    static constexpr int kNoFill = 204;
    static constexpr int kNetwork = -1009;
    static constexpr int kDisplayFailed = -23;
    static constexpr int kNotReady = -24;
    static constexpr int kInvalidAdUnit = -5603;
};

class AdNetwork {
public:
    using Listener = std::function<void(const AdNotification&)>;

    AdNetwork() = default;
    virtual ~AdNetwork() = default;
    AdNetwork(const AdNetwork&) = delete;
    AdNetwork& operator=(const AdNetwork&) = delete;

    // --- the SDK ---------------------------------------------------------------------------
    // The key that identifies the publisher account (a secret: never logged).
    virtual void SetSdkKey(std::string_view key) = 0;
    // Starts the SDK; SdkInitialized follows.
    virtual void Initialize() = 0;
    virtual bool IsInitialized() const = 0;
    virtual void SetMuted(bool muted) = 0;

    // --- banner ----------------------------------------------------------------------------
    // Creates (or re-creates) the banner of the ad unit at a position and starts loading it;
    // BannerLoaded or BannerLoadFailed follows. A banner is hidden until ShowBanner.
    virtual void CreateBanner(const std::string& adUnitId, AdViewPosition position) = 0;
    virtual void UpdateBannerPosition(const std::string& adUnitId, AdViewPosition position) = 0;
    virtual void SetBannerExtraParameter(const std::string& adUnitId, const std::string& key,
                                         const std::string& value) = 0;
    virtual void ShowBanner(const std::string& adUnitId) = 0;
    virtual void HideBanner(const std::string& adUnitId) = 0;

    // --- interstitial ----------------------------------------------------------------------
    // InterstitialLoaded or InterstitialLoadFailed follows.
    virtual void LoadInterstitial(const std::string& adUnitId) = 0;
    virtual bool IsInterstitialReady(const std::string& adUnitId) = 0;
    // InterstitialDisplayed ... InterstitialHidden, or InterstitialDisplayFailed.
    virtual void ShowInterstitial(const std::string& adUnitId) = 0;

    // --- rewarded --------------------------------------------------------------------------
    virtual void LoadRewardedAd(const std::string& adUnitId) = 0;
    virtual bool IsRewardedAdReady(const std::string& adUnitId) = 0;
    // RewardedDisplayed, RewardedReceivedReward when watched to the end, RewardedHidden; or
    // RewardedDisplayFailed.
    virtual void ShowRewardedAd(const std::string& adUnitId) = 0;

    // --- notifications ---------------------------------------------------------------------
    // Returns an id for Unsubscribe. Listeners are called in subscription order; one added
    // or removed during a delivery takes effect from the next notification.
    int Subscribe(Listener listener);
    void Unsubscribe(int id);
    int listenerCount() const { return static_cast<int>(listeners_.size()); }

    // --- binding ---------------------------------------------------------------------------
    // Binds `network` (nullptr unbinds); returns the network bound before.
    static AdNetwork* Use(AdNetwork* network);
    static AdNetwork* Bound();

protected:
    // Hands the notification to every listener now. Implementations call it from the frame
    // loop (or, in the test double, from the test), never from inside an operation.
    void Deliver(const AdNotification& notification);

private:
    struct Entry {
        int id;
        std::shared_ptr<Listener> fn;
    };
    std::vector<Entry> listeners_;
    int nextId_ = 1;
};

}  // namespace engine
