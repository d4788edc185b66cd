#pragma once
// The review flow on the desktop: the review information is the game's store page link (a
// setting, read when the information is requested, so it may come from the remote
// configuration); launching the flow opens that page through the bound LinkOpener.
//
// A request fails (ok == false, with a log line) when there is no store link or the device is
// offline (Reachability). The answer always comes through World::PostToMainThread, never from
// inside RequestReviewInfo; an answer still queued when this object is destroyed is dropped.
#include <functional>
#include <memory>
#include <string>

#include "engine/services/ReviewFlow.h"

namespace engine {

class World;

class DesktopReviewFlow : public ReviewFlow {
public:
    using LinkSource = std::function<std::string()>;

    // The World must outlive this object.
    DesktopReviewFlow(World& world, std::string storeLink);
    DesktopReviewFlow(World& world, LinkSource storeLink);

    void RequestReviewInfo(InfoReady ready) override;
    void LaunchReview(const ReviewInfo& info) override;

private:
    World& world_;
    LinkSource storeLink_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace engine
