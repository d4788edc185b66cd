/*
 * Answers a review request with the store link if there is one and the device is reachable, and
 * opens that link on launch. Both outcomes of a request take the same route through the World's
 * main-thread queue.
 */
#include "engine/services/DesktopReviewFlow.h"

#include "engine/base/Log.h"
#include "engine/scene/World.h"
#include "engine/services/LinkOpener.h"
#include "engine/services/Reachability.h"

namespace engine {

// Wraps the fixed link in a function so that both constructors share one path.
DesktopReviewFlow::DesktopReviewFlow(World& world, std::string storeLink)
    : DesktopReviewFlow(world, LinkSource([link = std::move(storeLink)] { return link; })) {}

DesktopReviewFlow::DesktopReviewFlow(World& world, LinkSource storeLink)
    : world_(world), storeLink_(std::move(storeLink)) {}

void DesktopReviewFlow::RequestReviewInfo(InfoReady ready) {
    ReviewInfo info;
    // Calling an empty std::function would throw; without a source the link stays empty and the
    // request fails below.
    if (storeLink_) info.storeLink = storeLink_();
    bool ok = true;
    if (info.storeLink.empty()) {
        Log::Warning("review flow: no store page is set; no review is asked for");
        ok = false;
    } else if (!Reachability::IsReachable()) {
        Log::Warning("review flow: offline; no review is asked for");
        ok = false;
    }
    // A failed answer carries no link, so launching with it opens nothing.
    if (!ok) info = ReviewInfo{};
    std::weak_ptr<bool> alive = alive_;
    world_.PostToMainThread([alive, ok, info = std::move(info), ready = std::move(ready)] {
        if (alive.lock() && ready) ready(ok, info);
    });
}

void DesktopReviewFlow::LaunchReview(const ReviewInfo& info) {
    if (info.storeLink.empty()) {
        Log::Warning("review flow: launched without a store page; nothing opened");
        return;
    }
    LinkOpener::OpenLink(info.storeLink);
}

}  // namespace engine
