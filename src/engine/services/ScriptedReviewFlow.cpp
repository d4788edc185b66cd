/*
 * Fixes the answer when the request is made and delivers it later from the World's queue.
 */
#include "engine/services/ScriptedReviewFlow.h"

#include "engine/scene/World.h"

namespace engine {

void ScriptedReviewFlow::RequestReviewInfo(InfoReady ready) {
    requests++;
    ReviewInfo info;
    // A failed request carries an empty link.
    if (infoOk) info.storeLink = storeLink;
    std::weak_ptr<bool> alive = alive_;
    world_.PostToMainThread([alive, ok = infoOk, info, ready = std::move(ready)] {
        // No answer is given once this object is destroyed.
        if (alive.lock() && ready) ready(ok, info);
    });
}

void ScriptedReviewFlow::LaunchReview(const ReviewInfo& info) {
    launched.push_back(info);
}

}  // namespace engine
