#pragma once
// The platform's in-app review flow: first the review information is requested; when it
// arrives without error the flow is launched with it. The callbacks come back on the main
// thread, never from inside the call.
#include <functional>
#include <string>

namespace engine {

struct ReviewInfo {
    std::string storeLink;  // the page the review is written on
};

class ReviewFlow {
public:
    using InfoReady = std::function<void(bool ok, const ReviewInfo& info)>;

    virtual ~ReviewFlow() = default;
    virtual void RequestReviewInfo(InfoReady ready) = 0;
    virtual void LaunchReview(const ReviewInfo& info) = 0;

    // The bound service (not owned), or nullptr: a review request then does nothing.
    static ReviewFlow* Use(ReviewFlow* service);
    static ReviewFlow* Bound();
};

}  // namespace engine
