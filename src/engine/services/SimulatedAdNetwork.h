#pragma once
// The desktop stand-in for the ad mediation network.
//
// Loads take `loadLatency` seconds; each one fails with a network error with probability
// `loadFailureRate`, else gets an ad with probability `fillRate` (else "no fill"). A display
// fails with probability `displayFailureRate`. The draws come from a generator seeded once
// from engine::Random when the network is made, so a run with a given seed is repeatable and
// the game's own draws are not disturbed by how many ads were loaded.
//
// Time is the world's real (unscaled) clock: an ad finishes while the game is paused.
// Notifications are delivered from the frame loop (a system of the world's animation phase),
// never from inside the call that caused them.
//
// The policy decides what happens without a player:
//   Reward  full-screen ads play to the end: a rewarded video grants its reward, then hides;
//           an interstitial shows for `interstitialSeconds`, then hides
//   Cancel  every full-screen ad is closed after `cancelAfterSeconds`: a rewarded video
//           hides without its reward
//   NoFill  every load fails with "no fill"
//   Fail    every load succeeds, every display fails
// NoFill and Fail also hold in a window. With `windowed` set and the world drawn to a real
// target (a render system whose backend is not headless), a full-screen ad waits for the
// player instead: the interstitial card closes with its close button; the rewarded video
// counts down `videoSeconds`, grants at the end, and a close before that grants nothing.
// Clicks on the banner or the ad send the clicked notifications. Pointers reach it through
// EventPump::Main() ahead of the UI, so nothing under a full-screen ad can be pressed.
//
// The overlays (AdOverlay) are drawn at order 100 of the world's render system, whichever
// render system the world has at the moment.
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include <SDL_events.h>

#include "engine/services/AdNetwork.h"
#include "engine/services/AdOverlay.h"

namespace engine {

class World;
class RenderSystem;

enum class AdPolicy { Reward, Cancel, NoFill, Fail };

// "reward", "cancel", "nofill", "fail".
std::string_view ToString(AdPolicy policy);
std::optional<AdPolicy> ParseAdPolicy(std::string_view text);

struct SimulatedAdSettings {
    AdPolicy policy = AdPolicy::Reward;
    bool windowed = false;
    double fillRate = 1.0;            // 0..1
    double loadFailureRate = 0.0;     // 0..1
    double displayFailureRate = 0.0;  // 0..1
    double loadLatency = 0.5;         // seconds
    double initLatency = 0.1;         // seconds until SdkInitialized
    double interstitialSeconds = 3.0;
    double videoSeconds = 5.0;
    double cancelAfterSeconds = 1.5;
    double endCardSeconds = 0.5;  // headless: from the reward to the hide
};

class SimulatedAdNetwork : public AdNetwork {
public:
    // Settings out of range are clamped (rates to 0..1, times to >= 0) with a warning naming
    // the setting.
    SimulatedAdNetwork(World& world, SimulatedAdSettings settings = {});
    ~SimulatedAdNetwork() override;

    void SetSdkKey(std::string_view key) override;
    void Initialize() override;
    bool IsInitialized() const override { return initialized_; }
    void SetMuted(bool muted) override;

    void CreateBanner(const std::string& adUnitId, AdViewPosition position) override;
    void UpdateBannerPosition(const std::string& adUnitId, AdViewPosition position) override;
    void SetBannerExtraParameter(const std::string& adUnitId, const std::string& key,
                                 const std::string& value) override;
    void ShowBanner(const std::string& adUnitId) override;
    void HideBanner(const std::string& adUnitId) override;

    void LoadInterstitial(const std::string& adUnitId) override;
    bool IsInterstitialReady(const std::string& adUnitId) override;
    void ShowInterstitial(const std::string& adUnitId) override;

    void LoadRewardedAd(const std::string& adUnitId) override;
    bool IsRewardedAdReady(const std::string& adUnitId) override;
    void ShowRewardedAd(const std::string& adUnitId) override;

    // --- what it shows ---------------------------------------------------------------------
    const SimulatedAdSettings& settings() const { return settings_; }
    bool muted() const { return muted_; }
    bool hasSdkKey() const { return !sdkKey_.empty(); }
    // The screen as the overlay draws it now.
    AdOverlayState overlayState() const;
    // The banner of an ad unit (nullptr: never created).
    struct Banner {
        AdViewPosition position = AdViewPosition::BottomCenter;
        bool loaded = false;
        bool shown = false;  // asked to show (visible once loaded)
        std::map<std::string, std::string> extras;
        std::uint64_t generation = 0;
    };
    const Banner* banner(const std::string& adUnitId) const;
    bool fullScreenShowing() const { return showing_.has_value(); }
    // Whether the ad on screen waits for the player (see above).
    bool interactive() const;

    // --- the player ------------------------------------------------------------------------
    // A pointer press and release at an output pixel, as the event handler sees them. Returns
    // true when the ad layer took it.
    bool PointerDown(glm::vec2 point);
    bool PointerUp(glm::vec2 point);
    // SDL mouse and finger events (the EventPump handler).
    bool HandleEvent(const SDL_Event& event);

    // Runs what is due on the real clock: the frame loop calls it every frame.
    void Tick();

private:
    struct Unit {
        bool loading = false;
        bool ready = false;
        std::uint64_t generation = 0;
    };
    struct Showing {
        AdScreen kind;
        std::string adUnitId;
        double start = 0.0;
        bool rewardGranted = false;
        bool interactive = false;
        bool closed = false;
    };
    struct Scheduled {
        double due;
        std::uint64_t order;
        std::function<void()> run;
    };

    double Now() const;
    double Draw01();
    void At(double due, std::function<void()> run);
    void Notify(double due, AdNotice notice, const std::string& adUnitId, int code = 0,
                std::string message = {});
    // Decides a load's outcome: empty = filled, else (code, message) of the failure.
    std::optional<std::pair<int, std::string>> LoadOutcome(const std::string& adUnitId);
    void StartLoad(std::map<std::string, Unit>& units, const std::string& adUnitId, AdNotice loaded,
                   AdNotice failed);
    void StartShow(std::map<std::string, Unit>& units, AdScreen kind, const std::string& adUnitId);
    void Close();
    void BindOverlay();
    glm::vec2 ScreenSize() const;

    World& world_;
    SimulatedAdSettings settings_;
    std::mt19937_64 rng_;
    std::string sdkKey_;
    bool initialized_ = false;
    bool initializing_ = false;
    bool muted_ = false;
    std::map<std::string, Banner> banners_;
    std::map<std::string, Unit> interstitials_;
    std::map<std::string, Unit> rewarded_;
    std::optional<Showing> showing_;
    std::vector<Scheduled> scheduled_;
    std::uint64_t nextOrder_ = 0;
    std::uint64_t showGeneration_ = 0;
    int systemId_ = 0;
    RenderSystem* overlaySystem_ = nullptr;
    int overlayId_ = 0;
    int eventHandler_ = 0;
    // Where a press on an ad went down (a click needs press and release on the same part).
    AdOverlay::Hit pressed_ = AdOverlay::Hit::None;
    std::string pressedBanner_;
    glm::vec2 lastScreen_{1280.0f, 720.0f};
};

}  // namespace engine
