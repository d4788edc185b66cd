/*
 * Passes ad notifications from a network implementation to the game's listeners, and holds the one
 * process-wide pointer to the network in use. Subscribe and Unsubscribe edit a list that Deliver
 * walks in order, so a callback may change that list while it runs. Use and Bound read and write a
 * plain pointer with no locking and no ownership.
 */
#include "engine/services/AdNetwork.h"

#include <algorithm>

namespace engine {
namespace {
AdNetwork* gNetwork = nullptr;
}

bool IsTopPosition(AdViewPosition position) {
    return position == AdViewPosition::TopLeft || position == AdViewPosition::TopCenter ||
           position == AdViewPosition::TopRight;
}

std::string_view ToString(AdNotice notice) {
    switch (notice) {
        case AdNotice::SdkInitialized:
            return "SdkInitialized";
        case AdNotice::BannerLoaded:
            return "BannerLoaded";
        case AdNotice::BannerLoadFailed:
            return "BannerLoadFailed";
        case AdNotice::BannerClicked:
            return "BannerClicked";
        case AdNotice::InterstitialLoaded:
            return "InterstitialLoaded";
        case AdNotice::InterstitialLoadFailed:
            return "InterstitialLoadFailed";
        case AdNotice::InterstitialDisplayed:
            return "InterstitialDisplayed";
        case AdNotice::InterstitialDisplayFailed:
            return "InterstitialDisplayFailed";
        case AdNotice::InterstitialClicked:
            return "InterstitialClicked";
        case AdNotice::InterstitialHidden:
            return "InterstitialHidden";
        case AdNotice::RewardedLoaded:
            return "RewardedLoaded";
        case AdNotice::RewardedLoadFailed:
            return "RewardedLoadFailed";
        case AdNotice::RewardedDisplayed:
            return "RewardedDisplayed";
        case AdNotice::RewardedDisplayFailed:
            return "RewardedDisplayFailed";
        case AdNotice::RewardedClicked:
            return "RewardedClicked";
        case AdNotice::RewardedHidden:
            return "RewardedHidden";
        case AdNotice::RewardedReceivedReward:
            return "RewardedReceivedReward";
    }
    // Reached only by a value outside the enum, such as a cast integer; with no default case, a
    // compiler can warn when a new notice lacks its name here.
    return "Unknown";
}

int AdNetwork::Subscribe(Listener listener) {
    const int id = nextId_++;
    // The callable sits behind a shared_ptr so that Deliver's snapshot keeps it alive even when a
    // listener unsubscribes itself in the middle of its own call.
    listeners_.push_back({id, std::make_shared<Listener>(std::move(listener))});
    return id;
}

void AdNetwork::Unsubscribe(int id) {
    // An id that is not in the list removes nothing, so unsubscribing twice is harmless.
    listeners_.erase(std::remove_if(listeners_.begin(), listeners_.end(),
                                    [id](const Entry& e) { return e.id == id; }),
                     listeners_.end());
}

void AdNetwork::Deliver(const AdNotification& notification) {
    // A snapshot: listeners may subscribe or unsubscribe while being called. One removed
    // before it is reached is not called.
    std::vector<Entry> snapshot = listeners_;
    for (const Entry& e : snapshot) {
        // Looks in the live list rather than the snapshot, by id, since positions shift when
        // entries are erased.
        bool present = std::any_of(listeners_.begin(), listeners_.end(),
                                   [&](const Entry& l) { return l.id == e.id; });
        // Calling an empty std::function would throw, so such a listener is skipped.
        if (present && *e.fn) (*e.fn)(notification);
    }
}

AdNetwork* AdNetwork::Use(AdNetwork* network) {
    // The previous binding goes back to the caller, who can restore it later with another Use.
    AdNetwork* before = gNetwork;
    gNetwork = network;
    return before;
}

AdNetwork* AdNetwork::Bound() {
    return gNetwork;
}

}  // namespace engine
