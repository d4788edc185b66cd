#pragma once
// Test double of the review flow: answers requests as scripted (ok and the store link), through
// the World's main-thread queue like the real one, and records what was asked.
#include <memory>
#include <string>
#include <vector>

#include "engine/services/ReviewFlow.h"

namespace engine {

class World;

class ScriptedReviewFlow : public ReviewFlow {
public:
    explicit ScriptedReviewFlow(World& world) : world_(world) {}

    void RequestReviewInfo(InfoReady ready) override;
    void LaunchReview(const ReviewInfo& info) override;

    // The script.
    bool infoOk = true;
    std::string storeLink = "https://store.example/frostfire";

    // What happened.
    int requests = 0;
    std::vector<ReviewInfo> launched;

private:
    World& world_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace engine
