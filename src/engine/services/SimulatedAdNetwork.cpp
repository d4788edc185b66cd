/*
 * Stands in for an ad SDK with no network behind it: loads, shows and closes change state, and
 * queued closures report the results later. Load and show calls settle an outcome from the policy
 * and random draws, then queue work through At or Notify. Tick, a world system, runs the closures
 * that are due, and these update the maps and showing_ and call Deliver. The show timers, the
 * overlay and the pointer code share showing_. An ad can be shown only after Initialize has
 * completed and a load for its unit has succeeded.
 */
#include "engine/services/SimulatedAdNetwork.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/platform/EventPump.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/World.h"

namespace engine {
namespace {

// Over the world and the UI, under the scene transition.
constexpr int kOverlayOrder = 100;

// A finite value moves to the nearer bound, so a fillRate of 1.5 becomes 1.0. NaN and both
// infinities become the low bound, even positive infinity.
double ClampSetting(double value, double lo, double hi, const char* name) {
    if (std::isfinite(value) && value >= lo && value <= hi) return value;
    double fixed = std::isfinite(value) ? std::clamp(value, lo, hi) : lo;
    Log::Warningf("ad network: setting {} = {} is out of range ({} to {}); using {}", name, value,
                  lo, hi, fixed);
    return fixed;
}

}  // namespace

std::string_view ToString(AdPolicy policy) {
    switch (policy) {
        case AdPolicy::Reward:
            return "reward";
        case AdPolicy::Cancel:
            return "cancel";
        case AdPolicy::NoFill:
            return "nofill";
        case AdPolicy::Fail:
            return "fail";
    }
    return "reward";
}

std::optional<AdPolicy> ParseAdPolicy(std::string_view text) {
    for (AdPolicy p : {AdPolicy::Reward, AdPolicy::Cancel, AdPolicy::NoFill, AdPolicy::Fail})
        if (text == ToString(p)) return p;
    return std::nullopt;
}

// Settings are corrected before anything is registered, so later code can rely on rates from 0 to
// 1 and finite, non-negative times.
SimulatedAdNetwork::SimulatedAdNetwork(World& world, SimulatedAdSettings settings)
    : world_(world), settings_(settings), rng_(Random::Next()) {
    constexpr double kDay = 86400.0;
    settings_.fillRate = ClampSetting(settings_.fillRate, 0.0, 1.0, "fillRate");
    settings_.loadFailureRate =
        ClampSetting(settings_.loadFailureRate, 0.0, 1.0, "loadFailureRate");
    settings_.displayFailureRate =
        ClampSetting(settings_.displayFailureRate, 0.0, 1.0, "displayFailureRate");
    settings_.loadLatency = ClampSetting(settings_.loadLatency, 0.0, kDay, "loadLatency");
    settings_.initLatency = ClampSetting(settings_.initLatency, 0.0, kDay, "initLatency");
    settings_.interstitialSeconds =
        ClampSetting(settings_.interstitialSeconds, 0.0, kDay, "interstitialSeconds");
    settings_.videoSeconds = ClampSetting(settings_.videoSeconds, 0.0, kDay, "videoSeconds");
    settings_.cancelAfterSeconds =
        ClampSetting(settings_.cancelAfterSeconds, 0.0, kDay, "cancelAfterSeconds");
    settings_.endCardSeconds = ClampSetting(settings_.endCardSeconds, 0.0, kDay, "endCardSeconds");

    // The system and the handler both capture this, so the destructor must remove them. Without
    // windowed, eventHandler_ stays 0, which the destructor reads as nothing to remove.
    systemId_ = world_.AddSystem(FramePhase::Animation, [this] { Tick(); });
    if (settings_.windowed)
        eventHandler_ = EventPump::Main().AddHandler(
            [this](const SDL_Event& e) { return HandleEvent(e); }, EventPump::kPriorityUi - 10);
}

SimulatedAdNetwork::~SimulatedAdNetwork() {
    if (AdNetwork::Bound() == this) AdNetwork::Use(nullptr);
    world_.RemoveSystem(systemId_);
    if (eventHandler_) EventPump::Main().RemoveHandler(eventHandler_);
    // Only a render system that still exists can lose the overlay.
    if (overlayId_ && RenderSystem::Of(world_) == overlaySystem_)
        overlaySystem_->RemoveOverlay(overlayId_);
}

double SimulatedAdNetwork::Now() const {
    return world_.time().unscaledTime;
}

// Keeps the top 53 of 64 bits and divides by 2^53, which gives 0 up to but not including 1. A rate
// of 0 therefore never passes a "draw < rate" test, and a rate of 1 always does.
double SimulatedAdNetwork::Draw01() {
    // 53 random bits: the same value from the same seed on every platform.
    return static_cast<double>(rng_() >> 11) * (1.0 / 9007199254740992.0);
}

void SimulatedAdNetwork::At(double due, std::function<void()> run) {
    scheduled_.push_back({due, nextOrder_++, std::move(run)});
}

// The closure holds its own copy of the id and the message, because the caller's strings may be
// gone when Tick delivers the notice.
void SimulatedAdNetwork::Notify(double due, AdNotice notice, const std::string& adUnitId, int code,
                                std::string message) {
    AdNotification n{notice, adUnitId, code, std::move(message)};
    At(due, [this, n] { Deliver(n); });
}

void SimulatedAdNetwork::Tick() {
    BindOverlay();
    // Runs everything due, earliest first (ties in the order scheduled); what runs may
    // schedule more, which waits for its own time (at the earliest the next frame).
    const double now = Now();
    // Due entries leave scheduled_ before any of them runs, because a callback that calls At
    // pushes into that vector and could invalidate a loop over it. With now at 2.0 and entries due
    // at 3.0, 1.5 and 1.0, the 3.0 entry stays and the sort puts 1.0 before 1.5.
    std::vector<Scheduled> due;
    auto split = std::stable_partition(scheduled_.begin(), scheduled_.end(),
                                       [now](const Scheduled& s) { return s.due > now; });
    std::move(split, scheduled_.end(), std::back_inserter(due));
    scheduled_.erase(split, scheduled_.end());
    std::sort(due.begin(), due.end(), [](const Scheduled& a, const Scheduled& b) {
        return a.due != b.due ? a.due < b.due : a.order < b.order;
    });
    for (Scheduled& s : due)
        s.run();
}

// --- the SDK -----------------------------------------------------------------------------------

void SimulatedAdNetwork::SetSdkKey(std::string_view key) {
    sdkKey_ = std::string(key);
}

// A call while start-up is pending does nothing, since the pending closure will announce it. A
// call after start-up queues one more SdkInitialized.
void SimulatedAdNetwork::Initialize() {
    if (initialized_ || initializing_) {
        // Already started: the caller still hears that the SDK is up.
        if (initialized_) Notify(Now(), AdNotice::SdkInitialized, {});
        return;
    }
    initializing_ = true;
    At(Now() + settings_.initLatency, [this] {
        initializing_ = false;
        initialized_ = true;
        Deliver({AdNotice::SdkInitialized, {}, 0, {}});
    });
}

void SimulatedAdNetwork::SetMuted(bool muted) {
    muted_ = muted;
}

// --- loading -----------------------------------------------------------------------------------

std::optional<std::pair<int, std::string>> SimulatedAdNetwork::LoadOutcome(
    const std::string& adUnitId) {
    if (adUnitId.empty()) return std::pair{AdError::kInvalidAdUnit, std::string("no ad unit id")};
    if (!initialized_)
        return std::pair{AdError::kNotReady, std::string("the SDK is not initialised")};
    switch (settings_.policy) {
        case AdPolicy::NoFill:
            return std::pair{AdError::kNoFill, std::string("no fill")};
        case AdPolicy::Fail:
            // Loads succeed under Fail so that a show can be attempted; StartShow is where this
            // policy fails.
            return std::nullopt;
        case AdPolicy::Reward:
        case AdPolicy::Cancel:
            break;
    }
    // Both draws are made every time, so one rate does not shift the other's sequence.
    const double failure = Draw01();
    // With loadFailureRate 0.2 and fillRate 0.5, draws of 0.1 and 0.4 give a network error, 0.3
    // and 0.7 give no fill, and 0.3 and 0.4 give an ad.
    const double fill = Draw01();
    if (failure < settings_.loadFailureRate)
        return std::pair{AdError::kNetwork, std::string("network error")};
    if (fill >= settings_.fillRate) return std::pair{AdError::kNoFill, std::string("no fill")};
    return std::nullopt;
}

// The outcome is fixed when the load starts and reported after the latency. With the default
// latencies, a load requested right after Initialize fails as not ready at 0.5 s, although the SDK
// came up at 0.1 s.
void SimulatedAdNetwork::StartLoad(std::map<std::string, Unit>& units, const std::string& adUnitId,
                                   AdNotice loaded, AdNotice failed) {
    Unit& unit = units[adUnitId];
    if (unit.loading || unit.ready) return;  // one ad per unit at a time
    unit.loading = true;
    const std::uint64_t generation = ++unit.generation;
    auto outcome = LoadOutcome(adUnitId);
    At(Now() + settings_.loadLatency,
       [this, &units, adUnitId, generation, loaded, failed, outcome] {
           // The captured reference is to one of the member maps, so it outlives the closure. The
           // flags change before Deliver, which lets a listener retry a failed load at once.
           Unit& u = units[adUnitId];
           if (u.generation != generation) return;
           u.loading = false;
           u.ready = !outcome;
           if (outcome)
               Deliver({failed, adUnitId, outcome->first, outcome->second});
           else
               Deliver({loaded, adUnitId, 0, {}});
       });
}

// --- banner ------------------------------------------------------------------------------------

void SimulatedAdNetwork::CreateBanner(const std::string& adUnitId, AdViewPosition position) {
    // Calling this again for a known unit starts a new load but keeps its shown flag and extras.
    // The raised generation silences the earlier load: created at 0.0 and again at 0.2 with a
    // latency of 0.5, the callback at 0.5 finds generation 2 instead of 1 and returns, and the one
    // at 0.7 reports.
    Banner& b = banners_[adUnitId];
    b.position = position;
    b.loaded = false;
    const std::uint64_t generation = ++b.generation;
    auto outcome = LoadOutcome(adUnitId);
    At(Now() + settings_.loadLatency, [this, adUnitId, generation, outcome] {
        Banner& banner = banners_[adUnitId];
        if (banner.generation != generation) return;
        banner.loaded = !outcome;
        if (outcome)
            Deliver({AdNotice::BannerLoadFailed, adUnitId, outcome->first, outcome->second});
        else
            Deliver({AdNotice::BannerLoaded, adUnitId, 0, {}});
    });
}

void SimulatedAdNetwork::UpdateBannerPosition(const std::string& adUnitId,
                                              AdViewPosition position) {
    auto it = banners_.find(adUnitId);
    if (it != banners_.end()) it->second.position = position;
}

void SimulatedAdNetwork::SetBannerExtraParameter(const std::string& adUnitId,
                                                 const std::string& key, const std::string& value) {
    auto it = banners_.find(adUnitId);
    if (it != banners_.end()) it->second.extras[key] = value;
}

void SimulatedAdNetwork::ShowBanner(const std::string& adUnitId) {
    auto it = banners_.find(adUnitId);
    if (it != banners_.end()) it->second.shown = true;
}

void SimulatedAdNetwork::HideBanner(const std::string& adUnitId) {
    auto it = banners_.find(adUnitId);
    if (it != banners_.end()) it->second.shown = false;
}

const SimulatedAdNetwork::Banner* SimulatedAdNetwork::banner(const std::string& adUnitId) const {
    auto it = banners_.find(adUnitId);
    return it == banners_.end() ? nullptr : &it->second;
}

// --- full-screen ads ---------------------------------------------------------------------------

void SimulatedAdNetwork::LoadInterstitial(const std::string& adUnitId) {
    StartLoad(interstitials_, adUnitId, AdNotice::InterstitialLoaded,
              AdNotice::InterstitialLoadFailed);
}

bool SimulatedAdNetwork::IsInterstitialReady(const std::string& adUnitId) {
    auto it = interstitials_.find(adUnitId);
    return it != interstitials_.end() && it->second.ready;
}

void SimulatedAdNetwork::ShowInterstitial(const std::string& adUnitId) {
    StartShow(interstitials_, AdScreen::Interstitial, adUnitId);
}

void SimulatedAdNetwork::LoadRewardedAd(const std::string& adUnitId) {
    StartLoad(rewarded_, adUnitId, AdNotice::RewardedLoaded, AdNotice::RewardedLoadFailed);
}

bool SimulatedAdNetwork::IsRewardedAdReady(const std::string& adUnitId) {
    auto it = rewarded_.find(adUnitId);
    return it != rewarded_.end() && it->second.ready;
}

void SimulatedAdNetwork::ShowRewardedAd(const std::string& adUnitId) {
    StartShow(rewarded_, AdScreen::Rewarded, adUnitId);
}

bool SimulatedAdNetwork::interactive() const {
    if (!settings_.windowed) return false;
    RenderSystem* rs = RenderSystem::Of(world_);
    return rs && !rs->backend().headless();
}

// Refusals and display failures are queued as notices and start no show. An ad refused because the
// screen is busy stays ready, while one that fails to display is used up.
void SimulatedAdNetwork::StartShow(std::map<std::string, Unit>& units, AdScreen kind,
                                   const std::string& adUnitId) {
    const bool rewarded = kind == AdScreen::Rewarded;
    const AdNotice failed =
        rewarded ? AdNotice::RewardedDisplayFailed : AdNotice::InterstitialDisplayFailed;
    if (showing_) {
        Notify(Now(), failed, adUnitId, AdError::kDisplayFailed, "another ad is on screen");
        return;
    }
    auto it = units.find(adUnitId);
    if (it == units.end() || !it->second.ready) {
        Notify(Now(), failed, adUnitId, AdError::kNotReady, "no ad is ready");
        return;
    }
    it->second.ready = false;  // used up
    const double displayDraw = Draw01();
    if (settings_.policy == AdPolicy::Fail || displayDraw < settings_.displayFailureRate) {
        Notify(Now(), failed, adUnitId, AdError::kDisplayFailed, "the ad failed to display");
        return;
    }

    const double start = Now();
    showing_ = Showing{kind, adUnitId, start, false, interactive(), false};
    // Each show has its own number, and its timers act only while that number is current. If the
    // player closes a 5 s video after 2 s and another ad starts at 3 s, the first video's reward
    // timer finds a newer number and does nothing.
    const std::uint64_t show = ++showGeneration_;
    // Queued before the reward and close timers, so it is delivered first even when a duration is
    // 0 and they fall due together.
    Notify(start, rewarded ? AdNotice::RewardedDisplayed : AdNotice::InterstitialDisplayed,
           adUnitId);
    auto current = [this, show] { return showing_ && showGeneration_ == show; };

    // The video grants its reward when it has played to its end (unless closed before).
    if (rewarded)
        At(start + settings_.videoSeconds, [this, current] {
            // After Close, showing_ stays filled until a later Tick, so current() alone would
            // still let a reward through in that gap.
            if (!current() || showing_->closed) return;
            showing_->rewardGranted = true;
            Deliver({AdNotice::RewardedReceivedReward, showing_->adUnitId, 0, {}});
        });
    if (showing_->interactive) return;  // the player closes it

    double closeAt = 0.0;
    // A cancel at the exact end of the video would tie with the reward, which was queued first and
    // would run first. The half-way time below avoids that: with a 5 s video, a cancelAfterSeconds
    // of 6 closes at 2.5 s.
    if (settings_.policy == AdPolicy::Cancel)
        closeAt = start + settings_.cancelAfterSeconds;
    else
        closeAt = rewarded ? start + settings_.videoSeconds + settings_.endCardSeconds
                           : start + settings_.interstitialSeconds;
    // A cancel set at or past the end of the video still closes it early.
    if (rewarded && settings_.policy == AdPolicy::Cancel &&
        closeAt >= start + settings_.videoSeconds)
        closeAt = start + std::max(0.0, settings_.videoSeconds * 0.5);
    At(closeAt, [this, current] {
        if (current()) Close();
    });
}

// The closed flag takes the ad off the overlay at once, but showing_ stays filled until the next
// Tick, so a show requested in between is refused. The flag also keeps a second call from queuing
// another hidden notice.
void SimulatedAdNetwork::Close() {
    if (!showing_ || showing_->closed) return;
    showing_->closed = true;
    // The closure needs its own copy, as showing_ is emptied before Deliver. That order lets a
    // listener for the hidden notice show the next ad straight away.
    const Showing s = *showing_;
    // The hide is reported from the frame loop, then the screen is free again.
    const std::uint64_t show = showGeneration_;
    At(Now(), [this, s, show] {
        if (showing_ && showGeneration_ == show) showing_.reset();
        Deliver(
            {s.kind == AdScreen::Rewarded ? AdNotice::RewardedHidden : AdNotice::InterstitialHidden,
             s.adUnitId,
             0,
             {}});
    });
}

// --- drawing and the player ----------------------------------------------------------------------

AdOverlayState SimulatedAdNetwork::overlayState() const {
    AdOverlayState s;
    s.muted = muted_;
    s.videoSeconds = settings_.videoSeconds;
    // At most one banner is reported: the first in id order, as the map is sorted, that is both
    // shown and loaded.
    for (const auto& [id, b] : banners_) {
        if (b.shown && b.loaded) {
            s.bannerVisible = true;
            s.bannerPosition = b.position;
            break;
        }
    }
    if (showing_ && !showing_->closed) {
        s.screen = showing_->kind;
        s.elapsed = std::max(0.0, Now() - showing_->start);
        s.rewardGranted = showing_->rewardGranted;
    }
    return s;
}

// Called on every Tick, but acts only when the world's render system has changed. The old overlay
// id is dropped without a call on the old system, which may no longer exist.
void SimulatedAdNetwork::BindOverlay() {
    RenderSystem* system = RenderSystem::Of(world_);
    if (system == overlaySystem_) return;
    overlaySystem_ = system;
    overlayId_ = 0;
    if (!system) return;
    overlayId_ = system->AddOverlay(
        [this](RenderBackend& backend) {
            glm::ivec2 size = backend.outputSize();
            lastScreen_ = {static_cast<float>(size.x), static_cast<float>(size.y)};
            AdOverlay::Draw(backend, overlayState());
        },
        kOverlayOrder);
}

// With no render system or an empty output, this falls back to the size seen at the last overlay
// draw, which starts as 1280 by 720.
glm::vec2 SimulatedAdNetwork::ScreenSize() const {
    if (RenderSystem* rs = RenderSystem::Of(world_)) {
        glm::ivec2 size = rs->backend().outputSize();
        if (size.x > 0 && size.y > 0)
            return {static_cast<float>(size.x), static_cast<float>(size.y)};
    }
    return lastScreen_;
}

bool SimulatedAdNetwork::PointerDown(glm::vec2 point) {
    const AdOverlayState state = overlayState();
    const AdOverlay::Hit hit = AdOverlay::HitTest(ScreenSize(), state, point);
    pressed_ = hit;
    pressedBanner_.clear();
    // Picks the banner by the same rule as overlayState, so the click is credited to the one on
    // screen. The id is kept because a different banner may be visible at the release.
    if (hit == AdOverlay::Hit::Banner)
        for (const auto& [id, b] : banners_)
            if (b.shown && b.loaded) {
                pressedBanner_ = id;
                break;
            }
    return hit != AdOverlay::Hit::None;
}

bool SimulatedAdNetwork::PointerUp(glm::vec2 point) {
    const AdOverlayState state = overlayState();
    const AdOverlay::Hit hit = AdOverlay::HitTest(ScreenSize(), state, point);
    const AdOverlay::Hit pressed = std::exchange(pressed_, AdOverlay::Hit::None);
    // A release is also taken when only the press was on an ad. Pressing the close button and
    // letting go outside does nothing, yet the game does not receive half a click.
    const bool taken = hit != AdOverlay::Hit::None || pressed != AdOverlay::Hit::None;
    if (hit != pressed) return taken;  // a press that moved off what it started on
    switch (hit) {
        case AdOverlay::Hit::Close:
            if (showing_ && showing_->interactive) Close();
            break;
        case AdOverlay::Hit::Body:
            if (showing_)
                Notify(Now(),
                       showing_->kind == AdScreen::Rewarded ? AdNotice::RewardedClicked
                                                            : AdNotice::InterstitialClicked,
                       showing_->adUnitId);
            break;
        case AdOverlay::Hit::Banner:
            if (!pressedBanner_.empty()) Notify(Now(), AdNotice::BannerClicked, pressedBanner_);
            break;
        case AdOverlay::Hit::Blocked:
        case AdOverlay::Hit::None:
            break;
    }
    return taken;
}

bool SimulatedAdNetwork::HandleEvent(const SDL_Event& e) {
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID) {
                // Made up from a touch: the finger's own events follow. Block it under a
                // full-screen ad so the game never sees it.
                return overlayState().screen != AdScreen::None;
            }
            glm::vec2 p{static_cast<float>(e.button.x), static_cast<float>(e.button.y)};
            if (e.button.button != SDL_BUTTON_LEFT)
                return AdOverlay::HitTest(ScreenSize(), overlayState(), p) != AdOverlay::Hit::None;
            return e.type == SDL_MOUSEBUTTONDOWN ? PointerDown(p) : PointerUp(p);
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERUP: {
            // SDL reports finger positions as fractions of the window, so (0.5, 0.25) on a 1280 by
            // 720 output becomes pixel (640, 180).
            glm::vec2 p = glm::vec2(e.tfinger.x, e.tfinger.y) * ScreenSize();
            return e.type == SDL_FINGERDOWN ? PointerDown(p) : PointerUp(p);
        }
        // A press that began on an ad also holds back motion until its release.
        case SDL_MOUSEMOTION:
        case SDL_FINGERMOTION:
        case SDL_MOUSEWHEEL:
            // Nothing under a full-screen ad moves or hovers.
            return overlayState().screen != AdScreen::None || pressed_ != AdOverlay::Hit::None;
        default:
            return false;
    }
}

}  // namespace engine
